/*
 * Start runs the whole jump: it takes the object's current position as the landing point, moves
 * the object to the start point and hands a jump tween to the platform. Two callbacks follow on
 * that timeline, the start sound once the delay has passed and landed() when the tween completes.
 * Both callbacks hold a Ref and check it first, so they do nothing if the script is gone by then.
 */
#include "game/tools/JumpOver.h"

#include "platform/tween/tween.h"

using namespace sl;

void JumpOver::describe(ClassBuilder<JumpOver>& c) {
    SL_BIND(c, JumpFrom);
    SL_BIND(c, JumpTo);
    SL_BIND(c, delay);
    SL_BIND(c, time_);
    SL_BIND(c, local);
    SL_BIND(c, global);
    SL_BIND(c, fpower);
    SL_BIND(c, ijump);
    SL_BIND(c, StartSound);
    SL_BIND(c, EndSound);
    SL_BIND(c, EndParticle);
    SL_BIND(c, SetActiveObject);
    SL_BIND(c, SetFalseObject);
    SL_BIND(c, TargetObject);
    SL_BIND(c, Message);
}

void JumpOver::Start() {
    if (!local && !global)
        return;
    Transform& t = transform();
    Tween jump;
    if (local) {
        // Must be read before the object is moved; this replaces any JumpTo set in the scene.
        JumpTo = t.localPosition();
        t.setLocalPosition(JumpFrom);
        jump = tween::jumpLocal(t, JumpTo, fpower, ijump, time_);
    } else {
        JumpTo = t.position();
        t.setPosition(JumpFrom);
        jump = tween::jump(t, JumpTo, fpower, ijump, time_);
    }
    Ref<JumpOver> self(this);
    jump.delay(delay).onComplete([self] {
        if (JumpOver* j = self.get())
            j->landed();
    });
    tween::delayedCall(*this, delay, [self] {
        if (JumpOver* j = self.get())
            if (AudioSource* s = j->StartSound.get())
                s->play();
    });
}

void JumpOver::landed() {
    if (ParticleSystem* fx = EndParticle.get())
        fx->play();
    if (AudioSource* s = EndSound.get())
        s->play();
    if (GameObject* o = SetActiveObject.get())
        o->setActive(true);
    if (GameObject* o = SetFalseObject.get())
        o->setActive(false);
    if (GameObject* target = TargetObject.get(); target && !Message.empty())
        target->sendMessage(Message);
}

SL_REGISTER(JumpOver);
