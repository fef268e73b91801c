// UIIconSprites: the game's own pictures on the UI atlas: the settings toggles, the menu and
// pause icons, the badges, the end-of-run flourishes and the challenge tiles. All are drawn white
// where a tint gives the colour, at 128 atlas pixels (64 UI units) for an icon.

#include "game/ui/ui_icon_sprites.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/widgets/sprite_painter.h"
#include "engine/widgets/ui_atlas.h"

namespace game {

namespace {

using engine::SdCircle;
using engine::SdPolygon;
using engine::SdRoundBox;
using engine::SdSegment;
using engine::SpritePainter;
using engine::SpriteRotate;
using engine::SpriteStarPoints;
using V = glm::vec2;

// Describes UI pictures as signed-distance shapes and hands each to the atlas under a name.
// Register runs the groups in a fixed order; each group calls Add with a size and a paint
// callback, which fills shapes on a SpritePainter, later fills lying over earlier ones. A shape
// function is negative inside the shape, so min joins shapes, max with a negated shape cuts a
// hole, abs(d) - t gives an outline 2t wide, and d - r grows a shape by r. Coordinates are sprite
// pixels, with y growing downwards.
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// The paint callback is handed over to the atlas, so it must own whatever it uses: callers capture
// by value in the outer lambda, and only the inner shape lambdas, used while painting, capture by
// reference. A zero border means the sprite is not sliced.
void Add(std::string name, int w, int h, engine::UIAtlas::SpritePaint paint,
         glm::vec4 border = glm::vec4(0.0f)) {
    engine::UIAtlas::AddPaintedSprite(std::move(name), w, h, std::move(paint), border);
}

// A diagonal bar across an icon, for the "off" variants, with a clear gap cut on either side so
// the bar reads apart from the icon it crosses.
void Strike(SpritePainter& s) {
    // Both axes are scaled by the width, so this suits square icons. At 128 the bar runs from
    // about (23, 18) to (110, 105).
    const float n = static_cast<float>(s.Width());
    const V a = V(0.18f, 0.14f) * n, b = V(0.86f, 0.82f) * n;
    // The erase must come before the fill, or it would wipe out the bar as well. At 128 it clears
    // 12.8 pixels each side of the line and the bar then takes 6.4, which leaves a 6.4 pixel gap
    // on each side.
    s.Erase([&](V p) { return SdSegment(p, a, b, n * (0.05f + 0.05f)); });
    s.Fill([&](V p) { return SdSegment(p, a, b, n * 0.05f); }, kWhite);
}

// Settings and its three switches, each with an "off" look.
void AddToggleIcons() {
    Add("icon_settings", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [&](V p) {
                // The gear starts as a disc of radius 40. Its teeth are one box turned in 45
                // degree steps; the box spans y 2 to 30 and the disc's top is at y 24, so each
                // tooth overlaps the disc by 6 and no seam shows.
                float d = SdCircle(p, V(64, 64), 40);
                for (int i = 0; i < 8; ++i) {
                    const V q = SpriteRotate(p, V(64, 64), static_cast<float>(i) * kPi / 4.0f);
                    d = std::min(d, SdRoundBox(q, V(64, 16), V(11, 14), 4));
                }
                // The hole is cut after the teeth are joined, so it goes through the whole gear.
                return std::max(d, -SdCircle(p, V(64, 64), 17));
            },
            kWhite);
    });
    auto speaker = [](V p) {
        const V body[6] = {V(14, 48), V(38, 48), V(66, 22), V(66, 106), V(38, 80), V(14, 80)};
        // Taking 3 off the distance grows the outline by 3 pixels and softens its corners; the
        // cone's right edge moves from x 66 to 69.
        return SdPolygon(p, body, 6) - 3.0f;
    };
    auto waves = [](V p) {
        // The limit is x 76, not the rings' centre at 66, which keeps the waves clear of the
        // cone's edge at 69.
        const float right = -(p.x - 76);  // keep the right half only
        const float w1 = std::abs(SdCircle(p, V(66, 64), 24)) - 5.0f;
        const float w2 = std::abs(SdCircle(p, V(66, 64), 44)) - 5.0f;
        // The waves are two 10 pixel wide rings, cut to x above 76 and to 36 pixels above and
        // below the middle, so only short arcs remain.
        return std::max(std::min(w1, w2), std::max(right, std::abs(p.y - 64) - 36));
    };
    Add("icon_sound_on", 128, 128,
        [=](SpritePainter& s) { s.Fill([&](V p) { return std::min(speaker(p), waves(p)); }, kWhite); });
    Add("icon_sound_off", 128, 128, [=](SpritePainter& s) {
        s.Fill(speaker, kWhite);
        s.Fill(
            [](V p) {
                // The cross takes the place of the waves, in x 80 to 112, so this icon needs no
                // Strike and the speaker stays whole.
                return std::min(SdSegment(p, V(80, 48), V(112, 80), 6),
                                SdSegment(p, V(112, 48), V(80, 80), 6));
            },
            kWhite);
    });
    auto note = [](V p) {
        const float heads = std::min(SdCircle(p, V(34, 96), 17), SdCircle(p, V(94, 84), 17));
        // The right stem and head sit 12 pixels higher than the left ones. The beam has the same
        // slope, from y 16 at x 43 to y 4 at x 113, so it meets the tops of both stems.
        const float stems =
            std::min(SdRoundBox(p, V(48, 56), V(5, 40), 2), SdRoundBox(p, V(108, 44), V(5, 40), 2));
        const V beam[4] = {V(43, 16), V(113, 4), V(113, 24), V(43, 36)};
        return std::min({heads, stems, SdPolygon(p, beam, 4)});
    };
    Add("icon_music_on", 128, 128, [=](SpritePainter& s) { s.Fill(note, kWhite); });
    Add("icon_music_off", 128, 128, [=](SpritePainter& s) {
        s.Fill(note, kWhite);
        Strike(s);
    });
    auto phone = [](V p) {
        // The body is an outline 10 pixels wide that reaches 5 pixels outside the box, to x 35 and
        // 93. The small bar at y 96 lies inside it.
        const float body = std::abs(SdRoundBox(p, V(64, 64), V(24, 44), 9)) - 5.0f;
        return std::min(body, SdRoundBox(p, V(64, 96), V(7, 3), 3));
    };
    auto shakes = [](V p) {
        // Starts far larger than any distance in the sprite, so the first segment always replaces
        // it.
        float d = 1e9f;
        for (float side : {-1.0f, 1.0f}) {
            // One zigzag is mirrored to both sides: side -1 gives x 28 and 14, side 1 gives 100
            // and 114. With a half-width of 4.5 the inner points stop at 32.5 and 95.5, just clear
            // of the phone's edges at 35 and 93.
            const float x0 = 64 + side * 36, x1 = 64 + side * 50;
            d = std::min(d, SdSegment(p, V(x0, 38), V(x1, 50), 4.5f));
            d = std::min(d, SdSegment(p, V(x1, 50), V(x0, 64), 4.5f));
            d = std::min(d, SdSegment(p, V(x0, 64), V(x1, 78), 4.5f));
            d = std::min(d, SdSegment(p, V(x1, 78), V(x0, 90), 4.5f));
        }
        return d;
    };
    Add("icon_vibration_on", 128, 128,
        [=](SpritePainter& s) { s.Fill([&](V p) { return std::min(phone(p), shakes(p)); }, kWhite); });
    Add("icon_vibration_off", 128, 128, [=](SpritePainter& s) {
        s.Fill(phone, kWhite);
        Strike(s);
    });
}

// The menu's buttons and marks.
void AddMenuIcons() {
    // A shirt: the skins collection.
    Add("icon_skins", 128, 128, [=](SpritePainter& s) {
        const V shirt[10] = {V(44, 16),  V(52, 24), V(76, 24),  V(84, 16),  V(122, 38),
                             V(106, 64), V(94, 58), V(94, 114), V(34, 114), V(34, 58)};
        const V shirtRest[2] = {V(22, 64), V(6, 38)};
        s.Fill(
            [&](V p) {
                // SdPolygon needs the corners in order round the outline, so the two left sleeve
                // corners are appended after the ten others. The last one, (6, 38), then closes
                // back to the collar at (44, 16).
                V pts[12];
                for (int i = 0; i < 10; ++i) pts[i] = shirt[i];
                pts[10] = shirtRest[0];
                pts[11] = shirtRest[1];
                // The neck circle is cut after the shirt is grown by 3, so the growth does not
                // shrink the neckline.
                return std::max(SdPolygon(p, pts, 12) - 3.0f, -SdCircle(p, V(64, 14), 14));
            },
            kWhite);
    });
    // Trophy: the challenges.
    Add("icon_challenges", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                const V cup[4] = {V(30, 14), V(98, 14), V(86, 62), V(42, 62)};
                const float bowl = std::min(SdPolygon(p, cup, 4) - 4.0f, SdCircle(p, V(64, 56), 22));
                // The handles are one ring round the cup; the p.y - 48 term drops everything below
                // y 48, and the ring's middle is hidden by the bowl or lies outside its line.
                const float handles = std::max(std::abs(SdCircle(p, V(64, 34), 40)) - 5.0f, p.y - 48);
                const float stem = SdRoundBox(p, V(64, 86), V(7, 12), 2);
                const float base = SdRoundBox(p, V(64, 106), V(28, 8), 4);
                return std::min({bowl, handles, stem, base});
            },
            kWhite);
    });
    // A screen with a play mark: watch a video.
    Add("icon_ads", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                // Despite its name this is a solid screen; the play triangle, grown by 2, is cut
                // out of it below. The stand starts at y 105, 5 pixels under the screen's bottom
                // edge.
                const float frame = SdRoundBox(p, V(64, 60), V(56, 40), 12);
                const V play[3] = {V(52, 40), V(84, 60), V(52, 80)};
                const float stand = SdRoundBox(p, V(64, 110), V(24, 5), 4);
                return std::min(std::max(frame, -(SdPolygon(p, play, 3) - 2.0f)), stand);
            },
            kWhite);
    });
    Add("icon_lock", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                const float body = SdRoundBox(p, V(64, 84), V(40, 32), 10);
                // Only the ring above y 58 is kept. The body starts at y 52, so the cut ends of
                // the shackle are hidden inside it.
                const float shackle = std::max(std::abs(SdCircle(p, V(64, 50), 26)) - 8.0f, p.y - 58);
                const float legs =
                    std::min(SdRoundBox(p, V(38, 60), V(8, 8), 0), SdRoundBox(p, V(90, 60), V(8, 8), 0));
                const float hole = std::min(SdCircle(p, V(64, 78), 9), SdRoundBox(p, V(64, 92), V(4, 12), 2));
                // The keyhole is taken from the joined shape; cutting it from the body alone would
                // let an overlapping part fill it again.
                return std::max(std::min({body, shackle, legs}), -hole);
            },
            kWhite);
    });
    Add("icon_check", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                // Both strokes share the point (50, 98), so their ends join without a notch.
                return std::min(SdSegment(p, V(18, 66), V(50, 98), 11),
                                SdSegment(p, V(50, 98), V(110, 32), 11));
            },
            kWhite);
    });
    Add("icon_close", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(26, 26), V(102, 102), 11),
                                SdSegment(p, V(102, 26), V(26, 102), 11));
            },
            kWhite);
    });
}

// Play, pause and the screens' way home and back; the point balance and the gift.
void AddControlIcons() {
    Add("icon_play", 128, 128, [=](SpritePainter& s) {
        const V tri[3] = {V(34, 16), V(112, 64), V(34, 112)};
        s.Fill([&](V p) { return SdPolygon(p, tri, 3) - 6.0f; }, kWhite);
    });
    Add("icon_pause", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                return std::min(SdRoundBox(p, V(42, 64), V(14, 46), 5),
                                SdRoundBox(p, V(86, 64), V(14, 46), 5));
            },
            kWhite);
    });
    Add("icon_home", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                const V roof[3] = {V(64, 10), V(120, 62), V(8, 62)};
                const float house =
                    std::min(SdPolygon(p, roof, 3) - 2.0f, SdRoundBox(p, V(64, 84), V(38, 34), 4));
                // The doorway reaches y 120 while the walls end at 118, so the door is open at the
                // bottom with no sliver left under it.
                return std::max(house, -SdRoundBox(p, V(64, 100), V(12, 20), 3));
            },
            kWhite);
    });
    Add("icon_restart", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                // The second term is negative only where x is above 64 and y below 60, so negating
                // it cuts the top right quarter out of the ring. The ring's upper end is then at x
                // 64, centred on y 28, which is where the arrow head's flat side sits.
                const float arc =
                    std::max(std::abs(SdCircle(p, V(64, 68), 40)) - 10.0f, -std::max(64 - p.x, p.y - 60));
                const V head[3] = {V(64, 4), V(98, 28), V(64, 52)};
                return std::min(arc, SdPolygon(p, head, 3) - 2.0f);
            },
            kWhite);
    });
    Add("icon_back", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                return std::min(SdSegment(p, V(36, 64), V(76, 24), 11),
                                SdSegment(p, V(36, 64), V(76, 104), 11));
            },
            kWhite);
    });
    Add("icon_info", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) { return std::min(SdCircle(p, V(64, 26), 12), SdRoundBox(p, V(64, 80), V(11, 36), 5)); },
            kWhite);
    });
    // Coin for the point balance: gold, not tinted.
    Add("icon_coin", 128, 128, [=](SpritePainter& s) {
        s.Fill([](V p) { return SdCircle(p, V(64, 64), 60); }, glm::vec4(0.86f, 0.55f, 0.05f, 1));
        // The face is smaller than the rim and 4 pixels higher, so the darker rim shows 10 pixels
        // at the bottom and 2 at the top, which reads as thickness.
        s.Fill([](V p) { return SdCircle(p, V(64, 60), 54); }, glm::vec4(1.0f, 0.80f, 0.16f, 1));
        const auto pts = SpriteStarPoints(V(64, 62), 30, 13);
        // The 10 is the corner count of a five-pointed star, outer and inner corners together, and
        // must match the points made above.
        s.Fill([&](V p) { return SdPolygon(p, pts.data(), 10); }, glm::vec4(1.0f, 0.94f, 0.6f, 1));
    });
    Add("icon_gift", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                const float box =
                    std::min(SdRoundBox(p, V(64, 84), V(44, 34), 6), SdRoundBox(p, V(64, 46), V(52, 12), 5));
                // The ribbon is a gap, not a fill: a cross 14 pixels wide upright and 8 pixels
                // high where the lid meets the box.
                const float cut =
                    std::min(SdRoundBox(p, V(64, 80), V(7, 50), 0), SdRoundBox(p, V(64, 62), V(60, 4), 0));
                const float bow = std::min(std::abs(SdCircle(p, V(46, 24), 13)) - 5.0f,
                                           std::abs(SdCircle(p, V(82, 24), 13)) - 5.0f);
                // The bow joins after the cut. Its loops reach down to y 42 and the upright gap
                // starts at y 30, so cutting last would slice into them.
                return std::min(std::max(box, -cut), bow);
            },
            kWhite);
    });
}

// Red badges for counts and news.
void AddBadges() {
    Add("badge", 64, 64, [=](SpritePainter& s) {
        // White goes down first and the red disc, 5 pixels smaller in radius, over it, which
        // leaves a white rim. The red is painted in, so a tint would colour both.
        s.Fill([](V p) { return SdCircle(p, V(32, 32), 30); }, kWhite);
        s.Fill([](V p) { return SdCircle(p, V(32, 32), 25); }, glm::vec4(0.95f, 0.2f, 0.25f, 1));
    });
    Add(
        "badge_new", 112, 56,
        [=](SpritePainter& s) {
            // A corner radius equal to half the height makes a pill. Its round ends span 2 to 28
            // pixels from each side, so the 28 pixel slice border holds them whole and only the
            // straight middle stretches.
            s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(54, 26), 26); }, kWhite);
            s.Fill([](V p) { return SdRoundBox(p, V(56, 28), V(50, 22), 22); },
                   glm::vec4(0.95f, 0.2f, 0.25f, 1));
        },
        glm::vec4(28, 27, 28, 27));
    Add("badge_dot", 32, 32, [=](SpritePainter& s) {
        s.Fill([](V p) { return SdCircle(p, V(16, 16), 14); }, glm::vec4(0.95f, 0.2f, 0.25f, 1));
    });
}

// The level-complete screen's rays, ribbon, crown and confetti.
void AddFlourishes() {
    // Sun rays behind a level-complete title: twelve soft wedges fading outwards; spun slowly.
    Add("rays", 256, 256, [=](SpritePainter& s) {
        s.Shade(
            [&](V p) {
                const V d = p - V(128, 128);
                const float a = std::atan2(d.y, d.x);
                const float sector = kPi / 6.0f;
                // Folds the angle into one 30 degree sector. Adding pi keeps fmod's input from
                // going negative; the quarter-sector shift makes the result run from -0.25 to 0.75
                // of a sector, so a wedge centred on 0 keeps both halves and the jump falls
                // outside it.
                const float local = std::fmod(a + kPi + sector * 0.25f, sector) - sector * 0.25f;
                const float r = glm::length(d);
                // Multiplying by the radius turns an angle into pixels, which keeps edges equally
                // sharp along the ray. At r 100 the wedge's centre gives about -11.5 and the
                // middle of the gap about 14.7. The lower limit of 1 stops the value collapsing to
                // zero at the centre.
                const float wedge = (std::abs(local) - sector * 0.22f) * std::max(r, 1.0f);
                return std::max(wedge, r - 126.0f);
            },
            [](V p) {
                const float r = glm::length(p - V(128, 128));
                // Alpha falls in a straight line from 0.9 at the centre through 0.45 at r 64, and
                // is close to zero by the 126 pixel cut-off, so no hard rim shows.
                return glm::vec4(1, 1, 1, std::clamp(1.0f - r / 128.0f, 0.0f, 1.0f) * 0.9f);
            });
    });
    // Ribbon banner with folded tails, sliced so it stretches under any title.
    Add(
        "ribbon", 192, 80,
        [=](SpritePainter& s) {
            // The tails are grey so that they stay darker than the band under one tint. They are
            // filled first because the band covers their inner ends: it starts at x 30 and the
            // left tail runs to x 44.
            s.Fill(
                [](V p) {
                    const V left[5] = {V(2, 22), V(44, 22), V(44, 74), V(2, 74), V(18, 48)};
                    const V right[5] = {V(190, 22), V(148, 22), V(148, 74), V(190, 74), V(174, 48)};
                    return std::min(SdPolygon(p, left, 5), SdPolygon(p, right, 5));
                },
                glm::vec4(0.72f, 0.72f, 0.72f, 1));
            s.Fill([](V p) { return SdRoundBox(p, V(96, 38), V(66, 32), 6); }, kWhite);
            s.Fill([](V p) { return SdRoundBox(p, V(96, 18), V(60, 6), 4); }, glm::vec4(1, 1, 1, 0.45f));
        },
        glm::vec4(56, 16, 56, 16));
    // Crown for the best score.
    Add("icon_crown", 128, 128, [=](SpritePainter& s) {
        s.Fill(
            [](V p) {
                const V body[7] = {V(14, 40),  V(42, 70),   V(64, 24), V(86, 70),
                                   V(114, 40), V(104, 100), V(24, 100)};
                // The base starts at y 102, exactly where the body ends once grown by 2. Each ball
                // is centred 4 pixels above the tip it caps.
                return std::min({SdPolygon(p, body, 7) - 2.0f, SdRoundBox(p, V(64, 110), V(42, 8), 4),
                                 SdCircle(p, V(14, 36), 9), SdCircle(p, V(64, 20), 9),
                                 SdCircle(p, V(114, 36), 9)});
            },
            kWhite);
    });
    // A square of confetti; tinted and spun by the level-complete burst.
    Add("confetti", 32, 20,
        [=](SpritePainter& s) { s.Fill([](V p) { return SdRoundBox(p, V(16, 10), V(14, 8), 3); }, kWhite); });
}

// Entry i colours the tile numbered i + 1, so changing the order recolours existing tiles. The
// loops in AddChallengeTiles use a fixed 8, which must match the size here.
constexpr std::array<glm::vec4, 8> kTile{
    glm::vec4(0.98f, 0.36f, 0.36f, 1), glm::vec4(1.00f, 0.62f, 0.18f, 1), glm::vec4(1.00f, 0.80f, 0.20f, 1),
    glm::vec4(0.40f, 0.82f, 0.36f, 1), glm::vec4(0.22f, 0.74f, 0.86f, 1), glm::vec4(0.32f, 0.52f, 0.96f, 1),
    glm::vec4(0.62f, 0.42f, 0.92f, 1), glm::vec4(0.94f, 0.42f, 0.74f, 1)};

using Mark = float (*)(V);
// Marks are plain function pointers, so these lambdas cannot capture; each builds its points
// inside the call. The position sets the sprite's number: the star, fifth here, becomes
// ZEM_UI_Challenge_icon_05.
const std::array<Mark, 8> kMarks{
    // score: a target
    [](V p) {
        return std::min({std::abs(SdCircle(p, V(64, 64), 48)) - 7.0f,
                         std::abs(SdCircle(p, V(64, 64), 26)) - 7.0f, SdCircle(p, V(64, 64), 8)});
    },
    // break machines: a cracked block
    [](V p) {
        const float block = std::abs(SdRoundBox(p, V(64, 64), V(44, 44), 10)) - 7.0f;
        // The crack starts at y 20 and ends at y 108, the middle of the block's top and bottom
        // outline, so both ends merge into it.
        const float crack =
            std::min(SdSegment(p, V(50, 20), V(70, 58), 5), SdSegment(p, V(70, 58), V(56, 108), 5));
        return std::min(block, crack);
    },
    // survive: a clock
    [](V p) {
        return std::min({std::abs(SdCircle(p, V(64, 64), 48)) - 7.0f, SdSegment(p, V(64, 64), V(64, 34), 6),
                         SdSegment(p, V(64, 64), V(86, 76), 6)});
    },
    // length: a chain of links
    [](V p) {
        // Centres are 36 apart and radii are 20, so neighbours overlap by 4 and form one shape.
        return std::min(
            {SdCircle(p, V(28, 64), 20), SdCircle(p, V(64, 64), 20), SdCircle(p, V(100, 64), 20)});
    },
    // star
    [](V p) {
        const auto pts = SpriteStarPoints(V(64, 68), 56, 23);
        return SdPolygon(p, pts.data(), 10);
    },
    // speed: a bolt
    [](V p) {
        const V bolt[6] = {V(74, 8), V(28, 72), V(60, 72), V(50, 120), V(100, 52), V(68, 52)};
        return SdPolygon(p, bolt, 6) - 2.0f;
    },
    // no loss: a heart
    [](V p) {
        // The triangle's top corners meet the outer sides of the two circles at y 54, so the lobes
        // run into the point without a step.
        const V tri[3] = {V(14, 54), V(114, 54), V(64, 112)};
        return std::min({SdCircle(p, V(40, 46), 28), SdCircle(p, V(88, 46), 28), SdPolygon(p, tri, 3)});
    },
    // food: an apple-like round with a leaf
    [](V p) {
        return std::min({SdCircle(p, V(48, 74), 34), SdCircle(p, V(80, 74), 34),
                         SdSegment(p, V(64, 40), V(70, 16), 5), SdSegment(p, V(72, 24), V(94, 18), 7)});
    }};

// Tiles: one bright colour per goal group; icons: one white mark per goal kind.
void AddChallengeTiles() {
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 c = kTile[static_cast<std::size_t>(i)];
        // The lambda copies c because it is local to this turn of the loop. The corners end 34
        // pixels in from the sides, inside the 40 pixel border, which leaves a 48 pixel middle to
        // stretch.
        Add(
            "ZEM_UI_Challenge_0" + std::to_string(i + 1), 128, 128,
            [c](SpritePainter& s) {
                // The same box at 75% brightness, 6 pixels lower than the face drawn next, so only
                // a 6 pixel lip shows at the bottom.
                s.Fill([](V p) { return SdRoundBox(p, V(64, 67), V(60, 59), 30); },
                       glm::vec4(glm::vec3(c) * 0.75f, 1));
                s.Fill([](V p) { return SdRoundBox(p, V(64, 61), V(60, 59), 30); }, c);
                s.Fill([](V p) { return SdRoundBox(p, V(64, 36), V(48, 20), 18); },
                       glm::vec4(1, 1, 1, 0.22f));
            },
            glm::vec4(40));
    }
    for (int i = 0; i < 8; ++i) {
        const Mark mark = kMarks[static_cast<std::size_t>(i)];
        Add("ZEM_UI_Challenge_icon_0" + std::to_string(i + 1), 128, 128,
            [mark](SpritePainter& s) { s.Fill(mark, kWhite); });
    }
}

}  // namespace

void UIIconSprites::Register() {
    // The flag lasts for the whole run of the program, so a second call returns before it can add
    // any sprite twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The order is the page's packing order; keep it when adding, so the page's layout holds.
    AddToggleIcons();
    AddMenuIcons();
    AddControlIcons();
    AddBadges();
    AddFlourishes();
    AddChallengeTiles();
}

}  // namespace game
