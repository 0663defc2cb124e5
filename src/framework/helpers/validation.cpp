#include "framework/helpers/validation.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Quorin::Validation {

namespace {

void Print(const IValidationMessage& message) {
    switch (message.ValidationResult()) {
        case ValidationResult::Passed:
            return Engine::Log::Info("<b>Validation Message!</b> " + message.Text());
        case ValidationResult::Warning:
            return Engine::Log::Warning("<b><color=#FFDC00>Validation Warning!</color></b> " +
                                        message.Text());
        case ValidationResult::Error:
            return Engine::Log::Error("<b><color=#A21818>Validation Error!</color></b> " + message.Text());
        default:
            return Engine::Log::Error("<b><color=#A21818>Validation Fatal Error!</color></b> " +
                                      message.Text());
    }
}

}  // namespace

void ValidationContext::AddMessage(std::shared_ptr<IValidationMessage> message) {
    if (message) {
        _result = std::max(_result, message->ValidationResult());
        _messages.push_back(std::move(message));
    }
}

void PrintToEngineLog(const IValidationContext& context) {
    for (const auto& message : context.Messages()) {
        if (message) {
            Print(*message);
        }
    }
}

}  // namespace Quorin::Validation
