/*
 * Fills the home scene's announcement popups with a belt in two layered pictures or with the
 * joined news texts.
 */
#include "game/scenes/home/HomeNotices.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "texts/news.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PopupHomeNewLevel);
DODU_COMPONENT(PopupHomeNewGrade);
DODU_COMPONENT(PopupGameNews1Modal);

void ShowBelt(int level, const Ref<Image>& belt, const Ref<Image>& stripes)
{
    const AvatarUtil::BeltPictures pictures = AvatarUtil::GetPosMatchBelt(level);
    TextureUtil::LoadBeltNewLevelSprite(pictures.index, belt);
    // A level without a grade hides the stripes, so a picture set for an earlier level cannot stay
    // visible.
    stripes->SetActive(pictures.grade.has_value());
    if (pictures.grade)
        TextureUtil::LoadBeltNewLevelSprite(*pictures.grade, stripes);
}

void PopupHomeNewLevel::Describe(Fields& fields)
{
    PopupMessage1Modal::Describe(fields);
    DODU_BIND(fields, beltImage, pointImage);
}

void PopupHomeNewLevel::ShowBelt(int level) const
{
    // The namespace must be spelled out: inside the class the plain name finds this one-argument
    // member first.
    Ferrowind::ShowBelt(level, beltImage, pointImage);
}

void PopupGameNews1Modal::Describe(Fields& fields)
{
    PopupBaseAlphaModal::Describe(fields);
    DODU_BIND(fields, gameNewsText);
}

void PopupGameNews1Modal::OnCreate()
{
    std::string text;
    // Items are joined in the order the manager returns them; without news the text becomes empty.
    for (const NewsItem& item : NewsManager::Instance()->GameNews())
        text += Texts::news::news_title(item.title) + item.body + Texts::news::news_body_title_separator();
    gameNewsText->SetText(std::move(text));
}
}
