/*
 * Reads or removes one document by its URL, each through a request whose callback settles the
 * returned task. Both look for a 404 that carries the store's error text before the general check,
 * which would make it a failure. Here it is an answer: the document is not there.
 */
#include "sdk/cloud/DocumentRef.h"

#include "engine/strings/UrlEscape.h"
#include "sdk/cloud/CloudCall.h"
#include "sdk/cloud/DocumentReply.h"

namespace Sdk::Cloud {

DocumentRef::DocumentRef(std::string storeUrl, std::string collection, std::string id)
    : _storeUrl(std::move(storeUrl)), _collection(std::move(collection)), _id(std::move(id)) {}

std::string DocumentRef::Url() const {
    using Engine::Strings::UrlEscape;
    // Each part is escaped by itself, so that the slash written here stays a separator between
    // them.
    return _storeUrl + UrlEscape::PathSegment(_collection) + "/" + UrlEscape::PathSegment(_id);
}

Task<StoredDocument> DocumentRef::Get() const {
    Task<StoredDocument> task;
    const std::string action = "Cannot read the document " + _collection + "/" + _id;
    // The callback holds copies, the id among them, and not `this`, so it does not need the
    // DocumentRef to outlive the call.
    CloudCall::Json(Engine::Net::HttpMethod::Get, Url())
        ->SendWebRequest([task, action, id = _id](Engine::Net::WebRequest& request) mutable {
            // The store answers a missing document with its own JSON error; any other 404 is a wrong address.
            if (request.GetStatusCode() == 404 && !CloudCall::ServerMessage(request).empty()) {
                // The task succeeds: a missing document is told by the false and the empty fields,
                // not by an error.
                task.SetResult(StoredDocument(id, false, {}));
                return;
            }
            auto reply = CloudCall::ParseObject(request, action);
            if (!reply) {
                task.SetError(reply.ErrorText());
                return;
            }
            if (auto document = DocumentReply::One(reply->Root()))
                task.SetResult(std::move(*document));
            else
                task.SetError(action + ": malformed reply (expected an id and a map of fields)");
        });
    return task;
}

Task<bool> DocumentRef::Delete() const {
    Task<bool> task;
    const std::string action = "Cannot remove the document " + _collection + "/" + _id;
    auto request = CloudCall::Json(Engine::Net::HttpMethod::Delete, Url());
    request->SetDownloadKind(Engine::Net::DownloadKind::Buffer); // the store explains a 404 in its body
    request->SendWebRequest([task, action](Engine::Net::WebRequest& sent) mutable {
        // False tells the caller there was nothing to remove, which is no error.
        if (sent.GetStatusCode() == 404 && !CloudCall::ServerMessage(sent).empty()) {
            task.SetResult(false);
            return;
        }
        // Only the status decides; a successful answer's body is not parsed, so it may be empty.
        if (auto answered = CloudCall::Check(sent, action); !answered)
            task.SetError(answered.ErrorText());
        else
            task.SetResult(true);
    });
    return task;
}

} // namespace Sdk::Cloud
