/*
 * Routes the static dialog calls to the installed implementation, and holds the dummy's answer for
 * the alert.
 */
#include "device_services/facades/native_dialogs.h"

#include "device_services/facades/facade_instance.h"

namespace Quorin::NativeDialogs {

AlertDialog& AlertDialog::Instance() {
    return FacadeInstance<AlertDialog, AlertDialog_Dummy>();
}

void AlertDialog::Show(const std::string& title, const std::string& text, AlertDialogButtons buttons,
                       AlertDialogDelegate callback) {
    Instance().ShowImpl(title, text, buttons, std::move(callback));
}

// Takes the same path as the overload above, with an empty title.
void AlertDialog::Show(const std::string& text, AlertDialogButtons buttons, AlertDialogDelegate callback) {
    Instance().ShowImpl({}, text, buttons, std::move(callback));
}

void AlertDialog_Dummy::ShowImpl(const std::string&, const std::string&, AlertDialogButtons,
                                 AlertDialogDelegate callback) {
    // Runs before `Show` returns, so a callback must not rely on anything its caller sets up after
    // that call.
    callback(AlertDialogResult::None);
}

RateDialog& RateDialog::Instance() {
    return FacadeInstance<RateDialog, RateDialog_Dummy>();
}

}  // namespace Quorin::NativeDialogs
