/*
 * Declares the contracts for privacy: personal data and policy links, the permission to track, and
 * the texts of two system dialogs. Results that may take time come back through callbacks, while
 * the dialog texts are shared structs that a caller looks up by dialog type and may edit in place.
 */
#pragma once

#include <memory>
#include <string>

#include "base/event.h"

namespace Modules::General::Abstraction {

class IPrivacyManager : public virtual Base::Object {
public:
    virtual bool IsPrivacyButtonAvailable() const = 0;
    virtual bool WasPersonalDataDeleted() const = 0;
    virtual void SetPersonalDataDeleted(bool wasDeleted) = 0;
    virtual void GetTermsAndPolicyURI(Base::Callback<void(bool ok, const std::string& uri)> callback) = 0;
};

// The numbers match the statuses of Apple's App Tracking Transparency, so a raw platform value can
// be cast directly. Keep them as they are.
enum class UserAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

/// Asks for the permission to track.
class IAtTrackingManager : public virtual Base::Object {
public:
    virtual UserAuthorizationStatus AuthorizationStatus() const = 0;
    virtual void Initialize(Base::Action onCompleteCallback) = 0;
};

}  // namespace Modules::General::Abstraction

namespace Modules::General::Abstraction::Privacy {

enum class SystemPopupType { None = 0, First = 1, Second = 2 };

struct PopupContentTexts {
    void UpdateAll(std::string header, std::string message, std::string firstButtonText,
                   std::string secondButtonText);
    PopupContentTexts& WithHeader(std::string text);
    PopupContentTexts& WithMessage(std::string text);
    PopupContentTexts& WithFirstButtonText(std::string text);
    PopupContentTexts& WithSecondButtonText(std::string text);

    std::string Header;
    std::string Message;
    std::string FirstButtonText;
    std::string SecondButtonText;
};

/// The texts of the two consent dialogs.
class IPrivacyPopupContentTexts : public virtual Base::Object {
public:
    // The text structs hold no link to this event, so writing to their fields raises nothing by
    // itself.
    Base::Event<> OnSystemPopupsContentTextsChanged;

    virtual std::shared_ptr<PopupContentTexts> FirstSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<PopupContentTexts> SecondSystemPopupContentTexts() const = 0;
    virtual std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const = 0;
};

// Still abstract: it defines only the lookup, and a derived class has to supply the first and
// second texts.
class PrivacyPopupContentTexts : public IPrivacyPopupContentTexts {
public:
    /// Null for `None`; throws for a value that is no member.
    std::shared_ptr<PopupContentTexts> OfType(SystemPopupType systemPopupType) const override;
};

}  // namespace Modules::General::Abstraction::Privacy
