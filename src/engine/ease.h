// Eases: curves that bend an action's time, and the actions that run another along them.
//
// Every curve takes 0 to 0 and 1 to 1; back and elastic curves pass outside [0, 1] on the way.
#pragma once

#include "engine/action.h"

namespace engine {

// A quadratic curve, unless the code asks for another.
constexpr float kDefaultEaseRate = 2.0f;
constexpr float kDefaultElasticPeriod = 0.3f;

namespace ease {

float In(float t, float rate);
float Out(float t, float rate);
float InOut(float t, float rate);
float SineIn(float t);
float SineOut(float t);
float SineInOut(float t);
float ExponentialIn(float t);
float ExponentialOut(float t);
float ExponentialInOut(float t);
float BackIn(float t);
float BackOut(float t);
float BackInOut(float t);
float ElasticIn(float t, float period);
float ElasticOut(float t, float period);
float ElasticInOut(float t, float period);
float BounceIn(float t);
float BounceOut(float t);
float BounceInOut(float t);

}  // namespace ease

FiniteActionPtr EaseIn(FiniteActionPtr action, float rate = kDefaultEaseRate);
FiniteActionPtr EaseOut(FiniteActionPtr action, float rate = kDefaultEaseRate);
FiniteActionPtr EaseInOut(FiniteActionPtr action, float rate = kDefaultEaseRate);
FiniteActionPtr EaseSineIn(FiniteActionPtr action);
FiniteActionPtr EaseSineOut(FiniteActionPtr action);
FiniteActionPtr EaseSineInOut(FiniteActionPtr action);
FiniteActionPtr EaseExponentialIn(FiniteActionPtr action);
FiniteActionPtr EaseExponentialOut(FiniteActionPtr action);
FiniteActionPtr EaseExponentialInOut(FiniteActionPtr action);
FiniteActionPtr EaseBackIn(FiniteActionPtr action);
FiniteActionPtr EaseBackOut(FiniteActionPtr action);
FiniteActionPtr EaseBackInOut(FiniteActionPtr action);
FiniteActionPtr EaseElasticIn(FiniteActionPtr action, float period = kDefaultElasticPeriod);
FiniteActionPtr EaseElasticOut(FiniteActionPtr action, float period = kDefaultElasticPeriod);
FiniteActionPtr EaseElasticInOut(FiniteActionPtr action, float period = kDefaultElasticPeriod);
FiniteActionPtr EaseBounceIn(FiniteActionPtr action);
FiniteActionPtr EaseBounceOut(FiniteActionPtr action);
FiniteActionPtr EaseBounceInOut(FiniteActionPtr action);

}  // namespace engine
