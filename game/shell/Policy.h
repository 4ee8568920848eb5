// The policy screen of "GDPR Consent": links to the publisher's privacy
// and terms pages, and the play button that records consent.
#pragma once

#include "platform/scene/enum_codec.h"
#include "platform/script.h"

enum class Acount { Marrowfen = 0, Quillow = 1, None = 2 };

template <>
struct sl::EnumNames<Acount> {
    static constexpr const char* names[] = {"Marrowfen", "Quillow", "None"};
};
template <>
struct sl::FieldCodec<Acount> : sl::EnumFieldCodec<Acount> {};

class Policy : public sl::Script {
public:
    static void describe(sl::ClassBuilder<Policy>& c);

    Acount account = Acount::None;
    int MainMenuSceneNumber = 0;
    int MainMenuSceneName = 0;  // a build index, despite its name
    bool CallSceneWithName = false;

    void PrivacyPolicy();
    void TermsAndCondition();
    void LetsPlay();

private:
    sl::Routine playAfterASecond();
};
