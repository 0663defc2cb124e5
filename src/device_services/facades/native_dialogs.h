/*
 * Declares an alert and a rating dialog that callers use through static functions, while a
 * platform supplies the behaviour by overriding the protected `Impl` methods. The static calls
 * fetch the current implementation through `Instance()` and forward to it, so callers need not
 * keep an object. The alert reports its outcome through a callback; the rating dialog reports
 * nothing.
 */
#pragma once

#include <string>

#include "base/callback.h"

/// The system's own dialogs. A platform installs its implementations through `Base::Slot`; without them the
/// dummies serve. Every use throws until the framework has started.
namespace Quorin::NativeDialogs {

enum class AlertDialogButtons { Ok = 0, OkCancal = 1, YesNo = 2, YesNoCancel = 3 };
// `Ok` and `Yes` are the same value, so they compare equal and a `switch` cannot list both; the
// buttons that were asked for tell them apart.
enum class AlertDialogResult { None = 0, Ok = 1, Yes = 1, No = 2, Cancel = 3 };

using AlertDialogDelegate = Base::Callback<void(AlertDialogResult)>;

class AlertDialog {
public:
    static AlertDialog& Instance();
    static bool Supported() { return Instance().SupportedImpl(); }
    static void Show(const std::string& title, const std::string& text,
                     AlertDialogButtons buttons = AlertDialogButtons::Ok, AlertDialogDelegate callback = {});
    // Two leading texts pick the overload above, since a string does not convert to
    // `AlertDialogButtons`.
    static void Show(const std::string& text, AlertDialogButtons buttons = AlertDialogButtons::Ok,
                     AlertDialogDelegate callback = {});

    virtual ~AlertDialog() = default;

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowImpl(const std::string& title, const std::string& text, AlertDialogButtons buttons,
                          AlertDialogDelegate callback) = 0;
};

/// Answers `None` inside the call.
class AlertDialog_Dummy : public AlertDialog {
protected:
    bool SupportedImpl() const override { return false; }
    void ShowImpl(const std::string&, const std::string&, AlertDialogButtons,
                  AlertDialogDelegate callback) override;
};

class RateDialog {
public:
    static RateDialog& Instance();
    static bool Supported() { return Instance().SupportedImpl(); }
    static void Show() { Instance().ShowImpl(); }

    virtual ~RateDialog() = default;

protected:
    virtual bool SupportedImpl() const = 0;
    virtual void ShowImpl() = 0;
};

// Showing it has no effect and gives no sign of that; `Supported()` tells beforehand.
class RateDialog_Dummy : public RateDialog {
protected:
    bool SupportedImpl() const override { return false; }
    void ShowImpl() override {}
};

}  // namespace Quorin::NativeDialogs
