// SPDX-License-Identifier: GPL-3.0-or-later
#include "dgc/spritemgr.h"

#include "dgc/screen.h"
#include "dgc/surface.h"

namespace sk2::dgc {

TDGCSpriteMgr::TDGCSpriteMgr(TDGCScreen *screen)
    : m_screen(screen)
{}

TDGCSpriteMgr::~TDGCSpriteMgr() = default;

// Returns the new animation's index; its per-direction frame lists are filled afterwards through
// AnimationAt.
int TDGCSpriteMgr::AddAnimation(const QString &name, bool loops, int delay)
{
    DGCAnimation animation;
    animation.Name = name;
    animation.Loops = loops;
    animation.Delay = delay;
    m_animations.push_back(std::move(animation));
    return AnimationCount() - 1;
}

// Returns nullptr for an index out of range, which sprites treat as no image.
DGCAnimation *TDGCSpriteMgr::AnimationAt(int index)
{
    return index >= 0 && index < AnimationCount() ? &m_animations[std::size_t(index)] : nullptr;
}

const DGCAnimation *TDGCSpriteMgr::AnimationAt(int index) const
{
    return index >= 0 && index < AnimationCount() ? &m_animations[std::size_t(index)] : nullptr;
}

// Order matters: SetDirection comes last, so the velocity and the restarted animation match the
// final direction. A new sprite's speed is 0, so its velocity starts at (0, 0).
template<class Kind, class... Args>
Kind *TDGCSpriteMgr::Add(int id, int x, int y, int direction, int animation, Args &&...args)
{
    auto sprite = std::make_unique<Kind>(*this, std::forward<Args>(args)...);
    sprite->ID = id;
    sprite->MoveTo(x, y);
    sprite->SetAnimation(animation);
    sprite->SetDirection(direction);
    Kind *added = sprite.get();
    // The manager owns the sprite; the returned pointer stays valid while the manager holds it.
    m_sprites.push_back(std::move(sprite));
    return added;
}

TDGCRaceCar *TDGCSpriteMgr::AddRaceCar(int id, int x, int y, int direction, double maxSpeed, int animation)
{
    return Add<TDGCRaceCar>(id, x, y, direction, animation, maxSpeed);
}

TDGCBouncer *TDGCSpriteMgr::AddBouncer(int id, int x, int y, int direction, int animation)
{
    return Add<TDGCBouncer>(id, x, y, direction, animation);
}

TDGCStatic *TDGCSpriteMgr::AddStatic(int id, int x, int y, int direction, int animation)
{
    return Add<TDGCStatic>(id, x, y, direction, animation);
}

TDGCSprite *TDGCSpriteMgr::Sprite(int i) const
{
    return i >= 0 && i < Count() ? m_sprites[std::size_t(i)].get() : nullptr;
}

void TDGCSpriteMgr::MoveAll(std::uint32_t tick)
{
    // Sprites move in the order they were added; a disabled sprite neither moves nor animates.
    for (const auto &sprite : m_sprites) {
        if (sprite->Enabled)
            sprite->Move(tick);
    }
}

void TDGCSpriteMgr::DrawAll()
{
    if (!m_screen)
        return;
    // Sprites are drawn into the back buffer in the order added, so later sprites cover earlier
    // ones.
    TDGCSurface &back = m_screen->Back();
    for (const auto &sprite : m_sprites) {
        if (!sprite->Visible)
            continue;
        if (const TDGCSurface *image = sprite->Image())
            back.Draw(sprite->X(), sprite->Y(), *image, true);
    }
}

bool TDGCSpriteMgr::SpritesOverlap(int i, int j) const
{
    const TDGCSprite *first = Sprite(i);
    const TDGCSprite *second = Sprite(j);
    // Only Enabled is checked, not Visible, so hidden sprites can still collide.
    if (!first || !second || !first->Enabled || !second->Enabled)
        return false;
    const TDGCSurface *firstImage = first->Image();
    const TDGCSurface *secondImage = second->Image();
    if (!firstImage || !secondImage)
        return false;
    return firstImage->Overlaps(first->X(), first->Y(), *secondImage, second->X(), second->Y(), true);
}

std::uint32_t TDGCSpriteMgr::TickCount() const
{
    // Game time from the screen, so frame delays follow game steps rather than real time; it is 0
    // without a screen.
    return m_screen ? m_screen->FrameTime() : 0;
}

const TDGCSurface *TDGCSpriteMgr::ImageFor(int imageNumber) const
{
    // The range is checked here because ImageSurface throws for an unknown image.
    if (!m_screen || imageNumber < 0 || imageNumber >= m_screen->ImageCount())
        return nullptr;
    return &m_screen->ImageSurface(imageNumber);
}

int TDGCSpriteMgr::ScreenWidth() const
{
    return m_screen ? m_screen->Width() : 0;
}

int TDGCSpriteMgr::ScreenHeight() const
{
    return m_screen ? m_screen->Height() : 0;
}

void TDGCSpriteMgr::RaiseAnimationEnd(TDGCSprite *sprite)
{
    // Without a handler the end of an animation is ignored.
    if (OnAnimationEnd)
        OnAnimationEnd(sprite);
}

} // namespace sk2::dgc
