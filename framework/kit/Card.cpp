/*
 * Moves a card in two ways: pointer handlers write its pose directly during a drag, and the
 * LerpCard task animates it otherwise. StartMotion and OnPointerDown stop the running task first,
 * so the two do not write the pose at once. OnCreate records the screen width, the drag threshold
 * and the shadow's resting values, which the later steps rely on. A motion ends either in RestAt
 * or by raising panelClosedEvent, which SwipeCloseCard uses to switch an object off.
 */
#include "framework/kit/Card.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/DropShadow.h"
#include "framework/kit/OverlayClock.h"

#include <algorithm>
#include <cmath>

namespace framework {

namespace {

float Lerp(float a, float b, float f) { return a + (b - a) * f; }
engine::Vec2 LerpVec(engine::Vec2 a, engine::Vec2 b, float f) { return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)}; }

// Blends two angles the short way round.
float LerpAngle(float a, float b, float f) {
    // From 350 to 0 the raw difference is -350, which becomes 10, so the blend turns on to 360
    // instead of back through a whole turn.
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return a + delta * f;
}

float Length(engine::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void Card::OnCreate() {
    rectTransform = &Object().Transform();
    screenWidth = GetEngine().App().ScreenSize().x;
    // A quarter of the width: 270 pixels on a screen 1080 wide.
    dragDistanceTheshold = screenWidth * 0.25f;
    for (const auto& component : Object().Components()) {
        auto* shadow = dynamic_cast<engine::DropShadow*>(component.get());
        // Takes the first shadow that is not inset. Its own size is the resting value, and the
        // range runs from 3 to 10 times that: a size of 4 gives 12 when lifted and 40 when far
        // out.
        if (!shadow || shadow->inset) continue;
        dropShadow = shadow;
        shadowResetSize = shadow->size;
        shadowResetDistance = shadow->distance;
        shadowSizeMinMax = {3 * shadow->size, 10 * shadow->size};
        shadowDistanceMinMax = {3 * shadow->distance, 10 * shadow->distance};
        break;
    }
}

// Pixels per layout unit. A scale of zero or less becomes 1, because SetOffsetPixels divides by
// it.
float Card::PixelScale() const {
    engine::SceneObject* parent = Object().Parent();
    const float scale = parent ? parent->Transform().WorldScale().x : rectTransform->scale.x;
    return scale > 0 ? scale : 1;
}

engine::Vec2 Card::OffsetPixels() const {
    const engine::Vec2 offset = rectTransform->OffsetMin();
    return {offset.x * PixelScale(), offset.y * PixelScale()};
}

void Card::SetOffsetPixels(engine::Vec2 offset) {
    const engine::Vec2 units{offset.x / PixelScale(), offset.y / PixelScale()};
    // Both corners get the same offset, so the card shifts without changing size.
    rectTransform->SetOffsetMin(units);
    rectTransform->SetOffsetMax(units);
}

void Card::SetShadow(float size, float distance) {
    if (engine::DropShadow* shadow = dropShadow.Get()) {
        shadow->size = size;
        shadow->distance = distance;
    }
}

void Card::SetBlur(const engine::Color& colour) {
    if (engine::BlurBackdrop* blur = linkedBlur.Get()) blur->SetColor(colour);
}

// The motion must stop first, or its next frame would overwrite the resting pose.
void Card::ResetCard() {
    StopTask(motion);
    RestAt();
}

void Card::RestAt() {
    panelPressed = false;
    SetOffsetPixels({0, 0});
    rectTransform->scale = {1, 1};
    rectTransform->rotation = 0;
    SetShadow(shadowResetSize, shadowResetDistance);
    SetBlur(opaqueColor);
}

// Places the card two screen widths to the left with the deepest shadow, then starts the slide.
// The pose has to be set before StartMotion, as LerpCard takes its starting values from the card.
void Card::OnEnable() {
    ResetCard();
    SetOffsetPixels({-2 * screenWidth, 20});
    SetShadow(shadowSizeMinMax.y, shadowDistanceMinMax.y);
    SetBlur(transparentColor);
    StartMotion(true, false);
}

void Card::OnPointerDown(const engine::PointerEventData& data) {
    panelPressed = true;
    StopTask(motion);
    const engine::Vec2 card = rectTransform->WorldPosition();
    // Keeps the gap between card and pointer, so the card does not jump to the pointer: card at
    // 500 and pointer at 420 give 80, and a move to 450 puts the card at 530.
    startOffset = {card.x - data.position.x, card.y - data.position.y};
    rectTransform->scale = cardUp;
    rectTransform->rotation = 0;
    SetShadow(shadowSizeMinMax.x, shadowDistanceMinMax.x);
}

void Card::OnDrag(const engine::PointerEventData& data) {
    if (!panelPressed) return;
    rectTransform->SetWorldPosition({data.position.x + startOffset.x, data.position.y + startOffset.y});
    const engine::Vec2 offset = OffsetPixels();
    const float half = 0.5f * screenWidth;
    // Distance from rest in half screen widths. At width 1080, an offset of 270 sideways gives
    // 0.5: scale 1.12, rotation -5 and a shadow halfway through its range. Scale keeps growing
    // past 1, while shadow and blur use the clamped value.
    const float d = half > 0 ? Length(offset) / half : 0;
    rectTransform->scale = {cardUp.x + 0.2f * d, cardUp.y + 0.2f * d};
    rectTransform->rotation = half > 0 ? offset.x / half * -10 : 0;
    const float c = std::clamp(d, 0.0f, 1.0f);
    SetShadow(Lerp(shadowSizeMinMax.x, shadowSizeMinMax.y, c), Lerp(shadowDistanceMinMax.x, shadowDistanceMinMax.y, c));
    SetBlur(engine::LerpColor(opaqueColor, transparentColor, c));
}

// Both release and pointer exit land here; panelPressed lets only the first of them act. The limit
// is strict: with a threshold of 270, an offset of 270 springs back and 271 flies away if there is
// a subscriber.
void Card::DragEnd() {
    if (!panelPressed) return;
    panelPressed = false;
    startOffset = {0, 0};
    const bool flyAway = GetSubscriberCount() > 0 && std::fabs(OffsetPixels().x) > dragDistanceTheshold;
    StartMotion(!flyAway, flyAway);
}

void Card::StartMotion(bool toOrigin, bool callEvent) {
    StopTask(motion);
    motion = StartTask(LerpCard(toOrigin, callEvent));
}

engine::FrameTask Card::LerpCard(bool toOrigin, bool callEvent) {
    const engine::Vec2 startScale = rectTransform->scale;
    const float startRotation = rectTransform->rotation;
    const engine::Vec2 startOffsetPixels = OffsetPixels();
    engine::DropShadow* shadow = dropShadow.Get();
    const float startSize = shadow ? shadow->size : 0;
    const float startDistance = shadow ? shadow->distance : 0;
    engine::BlurBackdrop* blur = linkedBlur.Get();
    const engine::Color startBlur = blur ? blur->GetColor() : engine::Color::White();

    // The card leaves on the side it was dragged to: an offset of -300 goes left, while one at
    // rest goes right.
    const float side = startOffsetPixels.x > -2 ? 2.0f : -2.0f;
    const engine::Vec2 endOffset = toOrigin ? engine::Vec2{0, 0} : engine::Vec2{side * screenWidth, 100};
    const engine::Color endBlur = toOrigin ? opaqueColor : transparentColor;

    float elapsed = 0;
    // The loop ends without drawing the final pose, so a return relies on RestAt below to land
    // exactly.
    while (elapsed < MOTION_SECONDS) {
        const float f = std::clamp(elapsed / MOTION_SECONDS, 0.0f, 1.0f);
        SetOffsetPixels(LerpVec(startOffsetPixels, endOffset, f));
        rectTransform->scale = LerpVec(startScale, engine::Vec2{1, 1}, f);
        rectTransform->rotation = LerpAngle(startRotation, 0, f);
        SetShadow(Lerp(startSize, shadowResetSize, f), Lerp(startDistance, shadowResetDistance, f));
        SetBlur(engine::LerpColor(startBlur, endBlur, f));
        elapsed += OverlayClock::DeltaTime();
        co_await engine::NextFrame{};
    }
    if (callEvent) {
        panelClosedEvent.Raise();
    } else {
        // RestAt and not ResetCard, which would stop the very task that is running here.
        RestAt();
    }
    co_await engine::NextFrame{};
}

void SwipeCloseCard::OnEnable() {
    Card* card = myCard.Get();
    if (!card) return;
    engine::Ref<SwipeCloseCard> self(this);
    // This subscription also raises the count that DragEnd checks, so it is what allows the card
    // to fly away.
    subscription = card->panelClosedEvent.Subscribe([self] {
        if (SwipeCloseCard* closer = self.Get()) closer->DisableObject();
    });
    // Remembered so that OnDisable unsubscribes from this same card even if myCard has been
    // changed since.
    subscribedCard = card;
}

void SwipeCloseCard::OnDisable() {
    if (Card* card = subscribedCard.Get()) card->panelClosedEvent.Unsubscribe(subscription);
    subscribedCard.Reset();
}

void SwipeCloseCard::DisableObject() {
    if (engine::SceneObject* target = switchOff.Get()) target->SetActive(false);
}

}  // namespace framework
