// RunFlow: what the advertising flow asks of the run around it. The game controller (revive, the
// advertising switch), the UI manager (the interface the player is on) and the screen transition
// implement it together through one object that attaches itself while it lives.
#pragma once

namespace game {

class RunFlow {
  public:
    virtual ~RunFlow() = default;

    // A watched rewarded video: continue the run with one of its revives.
    virtual void Revive() = 0;
    // Starts the screen transition after delay seconds of unscaled time.
    virtual void StartTransition(float delay) = 0;
    // The player is now on the interstitial advertisement.
    virtual void EnterInterstitialInterface() = 0;
    // The game controller's advertising switch; on unless something turns it off.
    [[nodiscard]] virtual bool HasAds() const { return true; }

    // The attached flow, or null. The implementer attaches itself on creation and detaches (with
    // Attach(nullptr)) before it is destroyed.
    [[nodiscard]] static RunFlow* Current() { return sCurrent; }
    static void Attach(RunFlow* flow) { sCurrent = flow; }

  private:
    static inline RunFlow* sCurrent = nullptr;
};

}  // namespace game
