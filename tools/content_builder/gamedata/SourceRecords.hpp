#pragma once

#include "content_builder/frame/Sources.hpp"
#include "records/Json.hpp"

namespace Ferrowind::Builder
{
/// A TOML or JSON source, by its extension.
Json ReadDocument(const std::filesystem::path& file);

/// Throws `JsonError` for a key of `written` that `understood` lacks, at any depth.
void RejectUnknownKeys(const Json& written, const Json& understood);

/// A source read into a record. Unlike the game's readers, this one takes a misspelt key for a fault.
template <class T>
T ReadRecord(const std::filesystem::path& file)
{
    try
    {
        const Json document = ReadDocument(file);
        T record = FromJson<T>(document);
        RejectUnknownKeys(document, ToJson(record));
        return record;
    }
    catch (const JsonError& error)
    {
        throw SourceError(file, error.what());
    }
}

/// A catalogue's text without the members that a reader would fill in by itself, which halves it.
std::string WithoutDefaults(Json catalogue);
}
