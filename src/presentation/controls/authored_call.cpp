/*
 * Delivers each listed method name to its target; `InvokeAll` takes the list by value, so the loop
 * keeps its own copy even if a call destroys the original.
 */
#include "presentation/controls/authored_call.h"

#include "engine/scene/describe.h"
#include "engine/scene/messages.h"

void AuthoredCall::Describe(Base::TypeBuilder<AuthoredCall>& type) {
    type.Field("target", &AuthoredCall::target).Field("method", &AuthoredCall::method);
}

void AuthoredCall::InvokeAll(std::vector<AuthoredCall> calls) {
    for (const auto& [target, method] : calls) {
        if (target) {
            Engine::DeliverMessage(*target, method);
        }
    }
}
