#pragma once

// Every action: include this to run any of them.
//
//   node->runAction(Sequence::create({DelayTime::create(0.5s),
//                                     EaseBackOut::create(ScaleTo::create(0.5s, 1.0f)),
//                                     CallFunc::create([] { log("ready"); })}));

#include "engine/Action.h"
#include "engine/ActionManager.h"
#include "engine/ActionsComposite.h"
#include "engine/ActionsEase.h"
#include "engine/ActionsInstant.h"
#include "engine/ActionsInterval.h"
#include "engine/Animation.h"
