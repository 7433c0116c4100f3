#pragma once
#include "sdk/cloud/FieldValue.h"
#include "sdk/cloud/StoredDocument.h"
#include "sdk/cloud/Task.h"

#include <optional>
#include <string>
#include <vector>

namespace Sdk::Cloud {

// The documents of one collection, all of them or those whose field equals a value, in the store's order.
class CollectionQuery {
public:
    CollectionQuery(std::string storeUrl, std::string collection);

    // The same collection narrowed to documents whose `field` equals `value` (kind and value).
    CollectionQuery WhereEqualTo(std::string field, FieldValue value) const;
    std::string Url() const;

    Task<std::vector<StoredDocument>> Get() const;

private:
    struct Filter {
        std::string field;
        FieldValue value;
    };

    std::string _storeUrl, _collection;
    std::optional<Filter> _filter;
};

} // namespace Sdk::Cloud
