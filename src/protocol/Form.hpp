#pragma once

#include "protocol/Transport.hpp"

#include <vector>

namespace Ferrowind
{
struct FormField
{
    std::string name;
    std::string value;
    std::string fileName; ///< Set for an uploaded file, whose bytes are the value.
    std::string contentType;
};

/// The fields of a web form, in order.
struct Form
{
    std::vector<FormField> fields;

    /// The first field of that name; an empty one when there is none.
    const FormField& Field(std::string_view name) const;

    /// A POST of these fields as multipart form data.
    WebRequest Post(std::string address) const;

    /// The fields of a posted form, multipart or URL-encoded. What is malformed is left out.
    static Form FromBody(const WebRequest& request);

    /// The fields of "a=1&b=2".
    static Form FromQuery(std::string_view query);
};
}
