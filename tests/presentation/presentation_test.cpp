/*
 * Puts the test host in its slot and gives it a core object whose component updates the tweens
 * once a frame.
 */
#include "presentation_test.h"

#include "presentation/register_types.h"
#include "presentation/tween/tween_manager.h"

namespace Testing {
namespace {

class TweenStepper : public Engine::Component {
    void HandleFrame() override { QuorinTween::TweenManager::Instance().Update(); }
};

}  // namespace

TestHost& TestHost::Install() {
    Libraries::Presentation::RegisterTypes();
    const auto host = std::make_shared<TestHost>();
    Base::Slot<Presentation::IHost>::Install(host);
    host->_core = Engine::SceneObject::Create("Core");
    // The core outlives scene changes, so tweens keep running while scenes come and go.
    host->_core->MakePersistent();
    host->_core->AddComponent<TweenStepper>();
    return *host;
}

std::shared_ptr<Engine::AudioClip> TestHost::GetClip(const std::string& path) {
    requestedClips.push_back(path);
    return nullptr;
}

}  // namespace Testing
