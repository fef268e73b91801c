/*
 * Collects platform events in a queue and turns them into one consistent state per frame.
 * BeginFrame clears what lasted a single frame, applies queued events through Apply until one has
 * to wait, then runs the touch routers and last the gestures. The static functions all work on the
 * current instance, which Instance adds to the Runtime on demand. Screen size and density bypass
 * the queue.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/scene/log.h"
#include "engine/scene/runtime.h"

namespace engine {

Input::Input() {
    assert(!sCurrent && "one input system at a time");
    sCurrent = this;
    mQueue.reserve(256);
    mTouches.reserve(16);
    mRouters.reserve(4);
}

Input::~Input() {
    if (sCurrent == this) sCurrent = nullptr;
}

Input& Input::Instance() {
    if (!sCurrent) {
        assert(Runtime::Current() && "input needs a Runtime");
        // The constructor run by this call sets sCurrent, which the return below dereferences.
        Runtime::Current()->AddSystem<Input>();
    }
    return *sCurrent;
}

// ---- feeding --------------------------------------------------------------------------------

void Input::PushTouch(TouchAction action, int fingerId, glm::vec2 pixels) {
    Event e;
    e.action = action;
    e.fingerId = fingerId;
    e.position = pixels;
    Instance().mQueue.push_back(e);
}

void Input::PushKey(Key key, bool down) {
    // Apply indexes the key arrays without a check of its own, so out-of-range keys have to be
    // dropped here.
    if (key == Key::None || static_cast<int>(key) < 0 || static_cast<int>(key) >= kKeyCount) return;
    Event e;
    e.isKey = true;
    e.key = key;
    e.down = down;
    Instance().mQueue.push_back(e);
}

void Input::SetScreen(int width, int height, float dpi) {
    Input& in = Instance();
    if (width <= 0 || height <= 0) {
        Log::Warning("screen size {}x{} ignored", width, height);
        return;
    }
    // The negated comparison also catches NaN. Zero is stored as unknown, which makes Dpi return
    // the fallback.
    if (!(dpi > 0.0f) || !std::isfinite(dpi)) dpi = 0.0f;
    // An identical report leaves mScreenVersion alone, so layouts don't refit for nothing.
    if (width == in.mWidth && height == in.mHeight && dpi == in.mDpi) return;
    in.mWidth = width;
    in.mHeight = height;
    in.mDpi = dpi;
    ++in.mScreenVersion;
}

// ---- the frame ------------------------------------------------------------------------------

Touch* Input::Find(int fingerId) {
    for (Touch& t : mTouches) {
        if (t.fingerId == fingerId) return &t;
    }
    return nullptr;
}

bool Input::Apply(const Event& e) {
    if (e.isKey) {
        const auto k = static_cast<std::size_t>(e.key);
        // Only a change of state counts: repeated downs for a held key don't raise mPressed again.
        // A down and an up in the same frame leave both mPressed and mReleased set and mHeld
        // false.
        if (e.down && !mHeld[k]) {
            mHeld[k] = true;
            mPressed[k] = true;
        } else if (!e.down && mHeld[k]) {
            mHeld[k] = false;
            mReleased[k] = true;
        }
        return true;
    }
    Touch* t = Find(e.fingerId);
    switch (e.action) {
        case TouchAction::Down:
            if (t && t->phase == TouchPhase::Ended) return false;  // lifted this frame: down again next frame
            // A down for a finger still on the screen reuses its entry and restarts it as a new,
            // unclaimed touch.
            if (!t) {
                mTouches.push_back(Touch{});
                t = &mTouches.back();
            }
            *t = Touch{e.fingerId, e.position, glm::vec2(0.0f), e.position, TouchPhase::Began, false};
            return true;
        case TouchAction::Move:
            if (!t || t->phase == TouchPhase::Ended) return true;
            // Adds up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10.
            t->delta += e.position - t->position;
            t->position = e.position;
            // Began outlasts moves in the same frame, because gestures need it to send the start;
            // the motion still shows in delta.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            return true;
        case TouchAction::Up:
            if (!t || t->phase == TouchPhase::Ended) return true;
            if (t->phase == TouchPhase::Began) return false;  // went down this frame: up next frame
            t->delta += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            return true;
    }
    return true;
}

void Input::BeginFrame() {
    // Ended touches stay readable for the whole frame in which they ended and go only now, which
    // also frees the finger id for a waiting down.
    mTouches.erase(std::remove_if(mTouches.begin(), mTouches.end(),
                                  [](const Touch& t) { return t.phase == TouchPhase::Ended; }),
                   mTouches.end());
    // Surviving touches start the frame as Stationary, so Began lasts one frame and a waiting up
    // can now be applied. The claimed flag is left as it is.
    for (Touch& t : mTouches) {
        t.phase = TouchPhase::Stationary;
        t.delta = glm::vec2(0.0f);
    }
    mPressed.fill(false);
    mReleased.fill(false);

    std::size_t used = 0;
    while (used < mQueue.size() && Apply(mQueue[used])) ++used;
    // The event that stopped the loop stays at the front with everything behind it, keys included,
    // so order is kept. With Down, Up, Down queued for one finger, each event is applied in a
    // frame of its own.
    mQueue.erase(mQueue.begin(), mQueue.begin() + static_cast<std::ptrdiff_t>(used));

    // Goes by index and reads the size anew each time, because a router may add another and make
    // the vector reallocate.
    for (std::size_t i = 0; i < mRouters.size(); ++i) mRouters[i].fn(mRouters[i].user);
    mGestures.Dispatch(mTouches);
}

// ---- queries --------------------------------------------------------------------------------

int Input::TouchCount() {
    return static_cast<int>(Instance().mTouches.size());
}

// The index is checked only by the assert. The reference points into mTouches, which the next
// BeginFrame changes, so don't keep it across frames.
const Touch& Input::GetTouch(int index) {
    const Input& in = Instance();
    assert(index >= 0 && index < static_cast<int>(in.mTouches.size()) && "touch index out of range");
    return in.mTouches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
    return Instance().mTouches;
}

const Touch* Input::FindTouch(int fingerId) {
    return Instance().Find(fingerId);
}

void Input::ClaimTouch(int fingerId) {
    if (Touch* t = Instance().Find(fingerId)) t->claimed = true;
}

bool Input::IsClaimed(int fingerId) {
    const Touch* t = Instance().Find(fingerId);
    return t && t->claimed;
}

int Input::AddTouchRouter(TouchRouter router, void* user) {
    Input& in = Instance();
    // Ids count upwards and are not reused on removal, so an old id can't remove a later router.
    // The same function added twice gets two ids and runs twice.
    const int id = in.mNextRouterId++;
    in.mRouters.push_back(Router{id, router, user});
    return id;
}

void Input::RemoveTouchRouter(int id) {
    auto& r = Instance().mRouters;
    r.erase(std::remove_if(r.begin(), r.end(), [id](const Router& x) { return x.id == id; }), r.end());
}

bool Input::GetKey(Key key) {
    const auto k = static_cast<std::size_t>(key);
    // A negative key becomes a huge unsigned value, so this one comparison rejects both ends of
    // the range.
    return k < static_cast<std::size_t>(kKeyCount) && Instance().mHeld[k];
}

bool Input::GetKeyDown(Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < static_cast<std::size_t>(kKeyCount) && Instance().mPressed[k];
}

bool Input::GetKeyUp(Key key) {
    const auto k = static_cast<std::size_t>(key);
    return k < static_cast<std::size_t>(kKeyCount) && Instance().mReleased[k];
}

int Input::ScreenWidth() {
    return Instance().mWidth;
}
int Input::ScreenHeight() {
    return Instance().mHeight;
}
float Input::Dpi() {
    const float d = Instance().mDpi;
    return d > 0.0f ? d : kFallbackDpi;
}
float Input::ReportedDpi() {
    return Instance().mDpi;
}
std::uint32_t Input::ScreenVersion() {
    return Instance().mScreenVersion;
}

}  // namespace engine
