/*
 * Turns a collection and an optional filter into one GET request and returns a task that the
 * reply's callback settles, with the documents or with an error. The action text is built before
 * sending, so that every failure names the collection and the filter.
 */
#include "sdk/cloud/CollectionQuery.h"

#include "engine/strings/UrlEscape.h"
#include "sdk/cloud/CloudCall.h"
#include "sdk/cloud/DocumentReply.h"

namespace Sdk::Cloud {

CollectionQuery::CollectionQuery(std::string storeUrl, std::string collection)
    : _storeUrl(std::move(storeUrl)), _collection(std::move(collection)) {}

// Works on a copy, so the query it is called on stays as it was. There is one filter: a second
// call replaces the first condition instead of adding to it.
CollectionQuery CollectionQuery::WhereEqualTo(std::string field, FieldValue value) const {
    CollectionQuery narrowed = *this;
    narrowed._filter = Filter{std::move(field), std::move(value)};
    return narrowed;
}

std::string CollectionQuery::Url() const {
    using Engine::Strings::UrlEscape;
    // Nothing is put between the two, so the store's URL must bring its own separator at the end.
    std::string url = _storeUrl + UrlEscape::PathSegment(_collection);
    // The value travels as JSON so that true, 3 and "true" stay apart.
    if (_filter)
        url += "?where=" + UrlEscape::QueryValue(_filter->field) +
               "&equals=" + UrlEscape::QueryValue(_filter->value.ToJson());
    return url;
}

Task<std::vector<StoredDocument>> CollectionQuery::Get() const {
    Task<std::vector<StoredDocument>> task;
    std::string action = "Cannot read the collection " + _collection;
    if (_filter) action += " where " + _filter->field + " equals " + _filter->value.ToJson();
    CloudCall::Json(Engine::Net::HttpMethod::Get, Url())
        ->SendWebRequest([task, action](Engine::Net::WebRequest& request) mutable {
            auto reply = CloudCall::ParseObject(request, action);
            if (!reply) {
                task.SetError(reply.ErrorText());
                return;
            }
            if (auto documents = DocumentReply::Many(reply->Root()))
                task.SetResult(std::move(*documents));
            else
                task.SetError(action + ": malformed reply (expected a list of documents)");
        });
    return task;
}

} // namespace Sdk::Cloud
