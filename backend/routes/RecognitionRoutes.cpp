/*
 * Answers a picture query with the label found in it, passing the body through decoding, matching
 * and a change of scale back to the picture sent.
 */
#include "backend/routes/RecognitionRoutes.h"

#include <cmath>

#include "backend/recognition/QueryPicture.h"
#include "backend/routes/HttpReply.h"
#include "engine/json/JsonWriter.h"

namespace Backend {

void RecognitionRoutes::Register(httplib::Server& server, BackendContext& context) {
    server.Post("/api/recognition/query", [&context](const httplib::Request& req, httplib::Response& res) {
        // Tested ahead of Decode, which also refuses the size, so that the client gets 413 and not
        // 400.
        if (QueryPicture::TooLarge(req.body))
            return HttpReply::Error(res, 413, "the query picture is too large");
        auto picture = QueryPicture::Decode(req.body);
        if (!picture) return HttpReply::Error(res, 400, picture.ErrorText());
        auto found = context.labels.Find(picture->rgb);
        Engine::Json::JsonWriter w;
        w.BeginObject().Key("result");
        // Finding no label is a normal outcome: status 200 with a null result.
        if (found) {
            // Corners go out as a flat list, x then y. The half pixel keeps pixel centres aligned:
            // at scale 2, 10 becomes 10.5 * 2 - 0.5 = 20.5.
            w.BeginObject()
                .Key("targetName")
                .String(found->target.name)
                .Key("metadata")
                .String(found->target.metadata)
                .Key("corners")
                .BeginArray();
            // In the pixels of the picture sent, to a tenth of a pixel.
            for (const auto& corner : found->corners)
                for (float c : {corner.x, corner.y})
                    w.Double(std::round(((c + 0.5) * picture->scale - 0.5) * 10) / 10);
            w.EndArray().EndObject();
        } else {
            w.Null();
        }
        w.EndObject();
        HttpReply::Json(res, 200, w.Take());
    });
}

} // namespace Backend
