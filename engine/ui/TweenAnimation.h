// TweenAnimation: a designer-made tween of a UI object's scale, position or rotation. A punch
// swings the property out by punchAmount and back to where it rests (vibrato swings, fading by
// damping); otherwise it runs from `from` to `to`. Loops (-1 forever) restart or go back and
// forth (yoyo). Counts game time unless ignoreTimeScale. With autoplay it plays from its start
// whenever its object is enabled. A punch's resting value is taken when it first plays.
//
// Position means anchoredPosition when the object has a RectTransform, the local position
// otherwise; rotation is local Euler degrees; scale is the local scale.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeFwd.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class TweenTarget { Scale = 0, Position = 1, Rotation = 2 };

class TweenAnimation : public Component {
public:
    TweenTarget target = TweenTarget::Scale;
    bool punch = true;
    Vec3 punchAmount{0.2f, 0.2f, 0.2f};
    int vibrato = 1;
    float damping = 0.f;  // 0: every swing as wide; 1: the swings fade out by the end
    Vec3 from{1.f};
    Vec3 to{1.f};
    float duration = 0.3f;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool autoplay = true;
    bool ignoreTimeScale = false;

    static void Reflect(TypeBuilder<TweenAnimation>& t);

    // Plays again from its start: a punch from its resting value, otherwise from `from`.
    void Restart();
    // Goes on from where it was paused (or from its start when it has finished).
    void Play();
    void Pause();
    bool isPlaying() const { return playing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void CaptureRest();
    void ApplyProgress(float progress);
    Vec3 Read() const;
    void Write(const Vec3& value);

    Vec3 rest_{0.f};
    bool restCaptured_ = false;
    bool playing_ = false;
    bool finished_ = false;
    float elapsed_ = 0.f;
};

}  // namespace engine
