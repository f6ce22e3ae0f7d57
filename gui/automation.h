/*
 * automation.h - the count of live automation objects. Every object the
 * program hands to an automation client (and the program's own server
 * objects) holds one count while it lives; the command loop ends an
 * automation run when only the program's own objects are left.
 */
#ifndef TAVRO_GUI_AUTOMATION_H
#define TAVRO_GUI_AUTOMATION_H

namespace tavro {

void LockAutomationObject();
void UnlockAutomationObject();
int LiveAutomationObjects();

}  // namespace tavro

#endif
