/*
 * Turns form fields into a multipart POST, and turns posted bodies and query strings back into
 * fields. The content type decides how a body is read: multipart bodies are cut at their boundary,
 * and the rest takes the same path as a query string. Only that second path undoes percent
 * escapes, since multipart values travel as raw bytes.
 */
#include "protocol/Form.hpp"

#include "base/Strings.hpp"
#include "protocol/Secrets.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace Ferrowind
{
namespace
{
/// The text after `start` up to `end`, or to the last character when `end` never comes.
std::string Between(std::string_view text, std::string_view start, std::string_view end)
{
    const std::size_t found = text.find(start);
    if (found == std::string_view::npos)
        return {};
    text.remove_prefix(found + start.size());
    // Without `end`, `find` gives `npos` and `substr` takes the rest. A content type in the last
    // header line needs this, as no "\r" follows it there.
    return std::string(text.substr(0, text.find(end)));
}

std::string Unescape(std::string_view text)
{
    std::string plain;
    while (!text.empty())
    {
        unsigned char byte = 0;
        // Both digits must parse, so "%4g" or a "%" at the very end stays as it stands, while
        // "a%20b+c" becomes "a b c".
        const bool escaped = text.size() >= 3 && text[0] == '%' &&
                             std::from_chars(text.data() + 1, text.data() + 3, byte, 16).ptr == text.data() + 3;
        if (escaped)
            plain += static_cast<char>(byte);
        else
            plain += text[0] == '+' ? ' ' : text[0];
        text.remove_prefix(escaped ? 3 : 1);
    }
    return plain;
}

Form FromMultipart(std::string_view body, const std::string& boundary)
{
    constexpr std::string_view blankLine = "\r\n\r\n";
    // The line break before a boundary belongs to the boundary, not to the value. The body's first
    // boundary has none in front, so it stays in the head of the first part, where the searches by
    // name pass over it.
    const std::string separator = "\r\n--" + boundary;
    Form form;
    for (std::size_t end = body.find(separator); end != std::string_view::npos; end = body.find(separator))
    {
        const std::string_view part = body.substr(0, end);
        body.remove_prefix(end + separator.size());
        const std::size_t headEnd = part.find(blankLine);
        // A piece without a blank line has no value, such as text ahead of the first boundary.
        if (headEnd == std::string_view::npos)
            continue;
        const std::string_view head = part.substr(0, headEnd);
        // The space before `name` matters: without it the search could also hit the tail of
        // "filename".
        form.fields.push_back({.name = Between(head, " name=\"", "\""),
                               .value = std::string(part.substr(headEnd + blankLine.size())),
                               .fileName = Between(head, " filename=\"", "\""),
                               .contentType = Between(head, "Content-Type: ", "\r")});
    }
    return form;
}

/// Names can come from another player, and must not break out of their header.
std::string Quoted(std::string name)
{
    std::erase_if(name, [](char letter) { return letter == '"' || letter == '\r' || letter == '\n'; });
    return '"' + name + '"';
}
}

const FormField& Form::Field(std::string_view name) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const FormField absent;
    const auto found = std::ranges::find(fields, name, &FormField::name);
    return found == fields.end() ? absent : *found;
}

WebRequest Form::Post(std::string address) const
{
    // Values are written unescaped, so the boundary must be a text that none of them contains; a
    // fresh random token ensures that in practice.
    const std::string boundary = Secrets::NewToken();
    std::string body;
    for (const FormField& field : fields)
    {
        body += fmt::format("--{}\r\nContent-Disposition: form-data; name={}", boundary, Quoted(field.name));
        if (!field.fileName.empty())
            body += fmt::format("; filename={}\r\nContent-Type: {}", Quoted(field.fileName), field.contentType);
        body += "\r\n\r\n" + field.value + "\r\n";
    }
    return {.method = WebMethod::Post,
            .address = std::move(address),
            .contentType = "multipart/form-data; boundary=" + boundary,
            .body = body + "--" + boundary + "--\r\n"};
}

Form Form::FromBody(const WebRequest& request)
{
    if (!request.contentType.starts_with("multipart/form-data"))
        return FromQuery(request.body);
    return FromMultipart(request.body, Strings::Replace(Between(request.contentType, "boundary=", ";"), "\"", ""));
}

Form Form::FromQuery(std::string_view query)
{
    Form form;
    for (const std::string& pair : Strings::Split(query, '&'))
    {
        // Cut before unescaping, so an escaped "&" or "=" stays part of its value. The first "="
        // divides: "a=b=c" gives "a" the value "b=c".
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos)
            form.fields.push_back({Unescape(pair.substr(0, equals)), Unescape(pair.substr(equals + 1))});
    }
    return form;
}
}
