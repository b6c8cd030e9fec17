/*
 * Turns addresses into text, templates and textures by way of an index read from index.json.
 * Loading by address starts with File, which throws for an address the index lacks. Template XML
 * then passes through the theme and the finished tree is kept, while textures are remembered only
 * by weak pointers. The theme reads its files back through LoadText, so the index must be filled
 * before the theme loads.
 */
#include "engine/content/Content.hpp"

#include "base/Files.hpp"
#include "engine/Engine.hpp"
#include "engine/render/Texture.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind
{
namespace
{
std::string_view WithoutPrefix(std::string_view address)
{
    return address.substr(address.starts_with(Content::Prefix) ? Content::Prefix.size() : 0);
}
}

Content::Content(std::filesystem::path folder)
    : folder(std::move(folder)), theme([this](std::string_view address) { return LoadText(address); })
{
    Reload();
    theme.Load("theme.xml");
}

Content& Content::Current()
{
    return Engine::Current().content;
}

void Content::Require(const std::filesystem::path& folder)
{
    if (!exists(folder / "index.json"))
        throw std::runtime_error(
            fmt::format("The game's content is missing from {}: run ./play to build it.", folder.string()));
}

void Content::Reload()
{
    Require(folder);
    const auto document = nlohmann::json::parse(Files::Read(folder / "index.json"));
    // Built aside and moved in last, so a broken index.json throws and leaves the old index in
    // use. Cached templates and textures are not dropped.
    decltype(index) fresh;
    for (const auto& [address, file] : document.at("items").items())
        fresh.emplace_hint(fresh.end(), address, file.get<std::string>());
    index = std::move(fresh);
}

bool Content::Has(std::string_view address) const
{
    return index.contains(WithoutPrefix(address));
}

std::filesystem::path Content::File(std::string_view address) const
{
    const auto entry = index.find(WithoutPrefix(address));
    if (entry == index.end())
        throw std::runtime_error(fmt::format("There is no content at {}", address));
    return folder / entry->second;
}

std::vector<std::string> Content::Addresses(std::string_view start) const
{
    std::vector<std::string> addresses;
    // Sorted keys with the same beginning stand together, so the walk can stop at the first that
    // lacks it. An empty `start` matches every key.
    for (auto entry = index.lower_bound(start); entry != index.end() && entry->first.starts_with(start); ++entry)
        addresses.push_back(entry->first);
    return addresses;
}

std::string Content::LoadText(std::string_view address) const
{
    return Files::Read(File(address));
}

Template Content::LoadTemplate(std::string_view address)
{
    const std::string name(WithoutPrefix(address));
    if (File(address).extension() == ".glb")
        return Template(std::make_shared<TemplateNode>(TemplateNode{"Model", name, {{"src", name}}}));
    // Keyed by file, so an address finds the same tree with or without its prefix. If parsing
    // throws, the entry stays empty and the next call tries again.
    return Template(Cached<const TemplateNode>(
        address, [&](const auto& file) { return ParseTemplate(Files::Read(file), name).Root(); }));
}

Template Content::ParseTemplate(std::string_view xml, std::string_view name) const
{
    return Template(std::make_shared<TemplateNode>(theme.Expand(xml, name)));
}

TexturePtr Content::LoadTexture(std::string_view address)
{
    const std::filesystem::path file = File(address);
    std::weak_ptr<Texture>& known = textures[file.string()];
    // Null if the file was never loaded or its last holder is gone.
    TexturePtr texture = known.lock();
    if (!texture)
        known = texture = Texture::FromFile(file);
    return texture;
}

Color ThemeColor(std::string_view name)
{
    const auto color = Content::Current().GetTheme().FindColor(name);
    if (!color)
        throw std::invalid_argument(fmt::format("the theme has no colour \"{}\"", name));
    return *color;
}
}
