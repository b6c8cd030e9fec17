// Content that needs no work: templates, the theme, the fonts, and finished files from an artist.

#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Sources.hpp"

namespace Ferrowind::Builder
{
namespace
{
// The file is read when the job runs, not while planning, so the closure holds only the two paths.
void AddCopy(Plan& plan, const std::filesystem::path& file, const std::string& address)
{
    plan.Add({.name = address, .inputs = {file}, .run = [=](Output& out) { out.Bytes(address, ReadSource(file)); }});
}

// Addresses are relative to `folder`, so templates/a/b.xml gets the address a/b.xml.
void CopyFolder(Plan& plan, const std::filesystem::path& folder)
{
    for (const auto& file : plan.Files(folder))
    {
        AddCopy(plan, file, plan.AddressOf(file, folder));
    }
}

void PlanTemplates(Plan& plan)
{
    CopyFolder(plan, "templates");
    // The theme may be absent; then only the folder is copied.
    if (const auto theme = plan.Source("theme.xml"); exists(theme))
    {
        AddCopy(plan, theme, "theme.xml");
    }
}

// The addresses name a role, not a typeface, so a font can be exchanged here while its address
// stays the same.
void PlanFonts(Plan& plan)
{
    const std::filesystem::path fonts = "/usr/share/fonts";
    AddCopy(plan, fonts / "opentype/bebas-neue/BebasNeue-Bold.otf", "Fonts/display.otf");
    AddCopy(plan, fonts / "opentype/inter/Inter-Medium.otf", "Fonts/body.otf");
    AddCopy(plan, fonts / "opentype/inter/Inter-Bold.otf", "Fonts/bold.otf");
    AddCopy(plan, fonts / "truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf", "Fonts/icons.ttf");
}

void PlanFiles(Plan& plan)
{
    CopyFolder(plan, "files");
}

const RegisterJob templates({"templates", PlanTemplates});
const RegisterJob fonts({"fonts", PlanFonts});
const RegisterJob files({.name = "files", .plan = PlanFiles, .overrides = true});
}
}
