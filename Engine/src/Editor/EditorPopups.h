#pragma once

namespace QEZ {

// The answer of the "Confirm" pop-up: the caller clears it before showing the pop-up and reads
// it afterwards.
extern bool confirmDeleteAnswer;

// The modal pop-up "Confirm", asking whether to delete an object; Enter or the pad's A says yes.
void ConfirmDeletePopup();
// The modal pop-up "Info", shown when a component cannot be removed.
void ComponentInUsePopup();

}  // namespace QEZ
