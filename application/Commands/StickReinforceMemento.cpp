/*
 * Passes the copy to the base record as the added entity and keeps the original by reference with
 * its shift.
 */
#include "StickReinforceMemento.h"

#include "framing/FrameObject.h"

TStickReinforceMemento::TStickReinforceMemento(std::string_view CommandKey, TFrameObject* Original, TObject2D* Copy,
                                               double Shift)
    : TAddDeleteMemento(CommandKey, Copy), FOriginalStick(Original), FShift(Shift) {}

// The constructor accepts only a TFrameObject, so the cast holds; null stays null.
TFrameObject* TStickReinforceMemento::OriginalStick() const { return static_cast<TFrameObject*>(FOriginalStick.Get()); }
