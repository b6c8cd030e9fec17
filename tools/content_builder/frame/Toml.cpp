/*
 * Parses TOML sources and turns syntax faults into SourceError with path and line; LineOf gives
 * the line for faults found later.
 */
#include "content_builder/frame/Toml.hpp"

#include "content_builder/frame/Sources.hpp"

namespace Ferrowind::Builder
{
toml::table ReadTomlSource(const std::filesystem::path& file)
try
{
    return toml::parse(ReadSource(file));
}
catch (const toml::parse_error& error)
{
    throw SourceError(file, static_cast<int>(error.source().begin.line), error.description());
}

int LineOf(const toml::node& node)
{
    return static_cast<int>(node.source().begin.line);
}
}
