// FrameSystem: a piece of the engine stepped with the frame (physics, tweens, animation,
// rendering, input), and SystemList, the owner of a set of them.
#pragma once

#include <memory>
#include <vector>

namespace engine {

// Owned by a scene (Scene::AddSystem) or by the Runtime for systems that span scenes.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void BeginFrame() {}               // input events
    virtual void FixedStep(float /*step*/) {}  // after the components' FixedUpdate of each physics step
    virtual void Animate() {}                  // tweens and animators: after routines, before LateUpdate
    virtual void Render() {}                   // after LateUpdate
    virtual void EndFrame() {}                 // after end-of-frame routines and destroys
};

// Systems in the order they were added; looked up by type.
class SystemList {
  public:
    template <class T, class... A>
    T& AddSystem(A&&... args) {
        auto s = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *s;
        mSystems.push_back(std::move(s));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* GetSystem() const {
        for (const auto& s : mSystems) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<FrameSystem>>& Systems() const { return mSystems; }

  protected:
    void ClearSystems() { mSystems.clear(); }

  private:
    std::vector<std::unique_ptr<FrameSystem>> mSystems;
};

}  // namespace engine
