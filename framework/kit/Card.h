// A draggable full-screen card: it slides in from the left when shown, tilts, grows and casts a
// deeper shadow while dragged, and on release springs back or, when dragged far enough sideways
// and somebody listens to panelClosedEvent, flies off and raises it. Distances are in screen
// pixels; the screen width is taken once, on creation. Its motions run on game time, but on real
// time while the game is paused, so that a card opened over a paused trial still arrives.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/input/PointerHandlers.h"

namespace engine {
class BlurBackdrop;
class DropShadow;
class RectTransform;
}  // namespace engine

namespace framework {

class Card : public engine::Component,
             public engine::PointerDownHandler,
             public engine::DragHandler,
             public engine::PointerUpHandler,
             public engine::PointerExitHandler {
public:
    static constexpr float MOTION_SECONDS = 0.2f;

    engine::Event<> panelClosedEvent;
    engine::RectTransform* rectTransform = nullptr;
    engine::Ref<engine::DropShadow> dropShadow;
    float shadowResetSize = 0;
    float shadowResetDistance = 0;
    engine::Vec2 shadowSizeMinMax{0, 0};
    engine::Vec2 shadowDistanceMinMax{0, 0};
    engine::Vec2 startOffset{0, 0};
    float screenWidth = 0;
    float dragDistanceTheshold = 0;
    engine::Vec2 cardUp{1.02f, 1.02f};
    bool panelPressed = false;
    engine::Ref<engine::BlurBackdrop> linkedBlur;
    engine::Color opaqueColor{1, 1, 1, 1};
    engine::Color transparentColor{1, 1, 1, 0.01f};

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData&) override { DragEnd(); }
    void OnPointerExit(const engine::PointerEventData&) override { DragEnd(); }

    void DragEnd();
    void LerpAwayInvoke() { StartMotion(false, true); }
    void LerpToOrigin() { StartMotion(true, false); }
    int GetSubscriberCount() const { return static_cast<int>(panelClosedEvent.SubscriberCount()); }
    void ResetCard();
    // The card's lower-left offset from its anchors, in screen pixels.
    engine::Vec2 OffsetPixels() const;
    bool IsMoving() const { return IsTaskRunning(motion); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override { ResetCard(); }

private:
    engine::TaskHandle motion;

    float PixelScale() const;
    // At rest at once, without touching the running motion (which may be the caller).
    void RestAt();
    void SetOffsetPixels(engine::Vec2 offset);
    void SetShadow(float size, float distance);
    void SetBlur(const engine::Color& colour);
    void StartMotion(bool toOrigin, bool callEvent);
    engine::FrameTask LerpCard(bool toOrigin, bool callEvent);
};

// Hides an object when its card has been swiped away.
class SwipeCloseCard : public engine::Component {
public:
    engine::Ref<Card> myCard;
    engine::Ref<engine::SceneObject> switchOff;

    void DisableObject();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId subscription;
    engine::Ref<Card> subscribedCard;
};

}  // namespace framework
