// ViewKit: the pieces the menus, HUDs and end screens are built from, so every screen shares one
// look: white bold numbers with a dark outline over the 3D track, candy buttons with an icon and a
// caption, rounded bars, and cards. Builders run inside view templates; nothing here runs per frame
// except StartTouchArea's touch test.
#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/input/gestures.h"
#include "engine/widgets/ui_button.h"
#include "engine/widgets/ui_label.h"
#include "engine/widgets/ui_progress_bar.h"
#include "engine/widgets/ui_sprite.h"
#include "engine/widgets/ui_types.h"

namespace engine {
class GameObject;
}

namespace game::ViewKit {

// The palette: saturated and bright, readable over the sunny track.
inline constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kInk{0.16f, 0.13f, 0.28f, 1.0f};     // outlines and dark text
inline constexpr glm::vec4 kShade{0.10f, 0.08f, 0.20f, 0.55f};  // dimming behind end screens
inline constexpr glm::vec4 kGreen{0.30f, 0.82f, 0.34f, 1.0f};   // go, continue, revive
inline constexpr glm::vec4 kOrange{1.00f, 0.58f, 0.16f, 1.0f};  // restart, award
inline constexpr glm::vec4 kYellow{1.00f, 0.84f, 0.22f, 1.0f};  // best score, stars
inline constexpr glm::vec4 kPink{0.98f, 0.36f, 0.52f, 1.0f};    // new best, hearts
inline constexpr glm::vec4 kBlue{0.26f, 0.62f, 0.98f, 1.0f};    // level bar, menu buttons
inline constexpr glm::vec4 kPurple{0.56f, 0.40f, 0.94f, 1.0f};  // challenges
inline constexpr glm::vec4 kRed{0.90f, 0.27f, 0.25f, 1.0f};     // a failed verdict
inline constexpr glm::vec4 kTrack{0.18f, 0.15f, 0.32f, 0.82f};  // empty bar
inline constexpr float kBarRim = 4.0f;                          // white rim round a bar

// The view's own full-screen widget: fades apply to it, and it blocks the track when asked.
engine::UIWidget* Screen(engine::GameObject& root, bool blocksTouches);

// A child object at a local position in UI units.
engine::GameObject* Node(engine::GameObject& parent, std::string_view name, glm::vec2 pos = glm::vec2(0.0f));

engine::UISprite* Sprite(engine::GameObject& parent, std::string_view sprite, glm::vec2 pos, glm::vec2 size,
                         glm::vec4 colour, engine::UISprite::Type type = engine::UISprite::Type::Simple,
                         int depth = 0);

// Bold text with a dark outline (readable over the world) unless outline is false.
engine::UILabel* Label(engine::GameObject& parent, std::string_view text, glm::vec2 pos, glm::vec2 size,
                       float fontSize, glm::vec4 colour = kWhite, bool outline = true, int depth = 2);

// A candy button with an optional icon left of (or, without a caption, centred on) its face and
// an optional caption; the press feedback is the toolkit's (shrink and darken).
engine::UIButton* Button(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                         glm::vec4 colour, std::string_view icon, std::string_view caption,
                         float fontSize = 40.0f);

// A round icon button (settings, home).
engine::UIButton* RoundButton(engine::GameObject& parent, std::string_view name, glm::vec2 pos,
                              float diameter, glm::vec4 colour, std::string_view icon);

// A rounded bar: a sunk track and a glossy fill that grows from the left.
engine::UIProgressBar* Bar(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                           glm::vec4 fillColour, engine::UISprite** fillOut = nullptr);

// A white card with a soft drop shadow.
engine::UISprite* Card(engine::GameObject& parent, std::string_view name, glm::vec2 pos, glm::vec2 size,
                       glm::vec4 colour = kWhite);

// Runs the view's member op on each click of the button.
template <class T>
void OnClick(engine::UIButton* button, T* view, void (T::*op)()) {
    button->OnClick().Add([view, op](engine::UIButton&) { (view->*op)(); });
}

// A drag hint's track: a sunk pill between two outlined arrows, centred at `pos`; `width` is the
// pill's, the arrows stand `arrowSize` wide past its ends. Drawn in ink and white, it reads over the
// white track, the kerbs and the lawn alike.
void DragTrack(engine::GameObject& parent, glm::vec2 pos, float width, float height, float arrowSize);

// The menus' start hint: "HOLD & DRAG TO PLAY" over a hand that sweeps along a drag track. It
// lies over the open track ahead of the waiting chain, below the menus' top groups, so neither the
// hint nor the chain hides the other. Returns the hand's track (value 0.5).
engine::UIProgressBar* StartHint(engine::GameObject& parent);

// Pins a widget to the screen's top or bottom edge (the spare height of tall phones goes between).
void PinTop(engine::UIWidget& w, float fromTop);
void PinBottom(engine::UIWidget& w, float fromBottom);

// Gives a progress bar's sprite the look of the current scene (the UI manager's table); leaves it
// as it is when the table has no entry for the scene.
void ThemeProgressSprite(engine::UISprite* sprite);

// What the restart of the game-over screen and the continue of the finish screen share: a due
// rating request, else an interstitial offer; then, unless an interstitial really started (its
// close starts the transition later), the transition at once with a click.
void LeaveEndScreen();

// The start area of a menu: a passive widget (it takes no touches) that reports a finger that goes
// down on it and reaches the game's gestures, i.e. one that no button on top took. Because the
// touch stays the game's, the same finger goes on steering the snake without lifting.
class StartTouchArea : public engine::UIWidget {
  public:
    // (area's object, isPress): a down arrives as true. Nothing else is sent.
    [[nodiscard]] engine::UIEvent<engine::GameObject&, bool>& OnPress() { return mOnPress; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    void TouchStarted(const engine::GestureTouch& t);
    engine::UIEvent<engine::GameObject&, bool> mOnPress;
};

}  // namespace game::ViewKit
