#pragma once

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "base/object.h"

namespace Quorin::Validation {

/// In order of severity.
enum class ValidationResult { Passed = 1, Warning, Error, FatalError };

class IValidationMessage : public virtual Base::Object {
public:
    virtual Validation::ValidationResult ValidationResult() const = 0;
    virtual std::string Text() const = 0;
};

using ValidationMessages = std::vector<std::shared_ptr<IValidationMessage>>;

class IValidationContext : public virtual Base::Object {
public:
    virtual const ValidationMessages& Messages() const = 0;
    /// The worst severity so far.
    virtual Validation::ValidationResult ValidationResult() const = 0;
    /// Ignores null.
    virtual void AddMessage(std::shared_ptr<IValidationMessage> message) = 0;
};

class IValidatable : public virtual Base::Object {
public:
    virtual void Validate(IValidationContext& context) = 0;
};

class ValidationContext : public IValidationContext {
public:
    const ValidationMessages& Messages() const override { return _messages; }
    void SetMessages(ValidationMessages messages) { _messages = std::move(messages); }
    Validation::ValidationResult ValidationResult() const override { return _result; }
    void SetValidationResult(Validation::ValidationResult result) { _result = result; }
    void AddMessage(std::shared_ptr<IValidationMessage> message) override;

private:
    ValidationMessages _messages;
    Validation::ValidationResult _result = Validation::ValidationResult::Passed;
};

/// Thrown after a fatal message, which is in the log.
class ValidationException : public std::exception {};

void PrintToEngineLog(const IValidationContext& context);

}  // namespace Quorin::Validation
