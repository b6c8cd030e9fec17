// Writes the accessors of the texts: one header for each group, so that a new key recompiles only that group's users.

#include "base/Files.hpp"
#include "content_builder/texts/TextSources.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
/// The group "friend" is a keyword.
std::string NamespaceOf(const TextGroup& group)
{
    return group.name == "friend" ? "friend_" : group.name;
}

std::string Header(const TextGroup& group)
{
    std::string header = fmt::format("// Generated from the text sources.\n"
                                     "#pragma once\n\n"
                                     "#include \"game/localization/TextToken.hpp\"\n\n"
                                     "namespace Ferrowind::LanguageManagerToken::{}\n{{\n",
                                     NamespaceOf(group));
    for (const Text& text : group.texts)
        header += fmt::format("inline constexpr TextToken {1}{{\"{0}\", \"{1}\"}};\n", group.name, text.key);
    return header + "}\n";
}
}
}

int main(int argc, char** argv)
try
{
    using namespace Ferrowind;
    if (argc != 3)
        throw std::runtime_error("usage: dodu-tokens CONTENT_SOURCES HEADER_FOLDER");
    for (const auto& group : Builder::ReadTexts(argv[1]))
        Files::WriteIfChanged(std::filesystem::path(argv[2]) / (group.name + ".hpp"), Builder::Header(group));
}
catch (const std::exception& error)
{
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
