/*
 * Checked readers that compare the stored kind first and throw EInvalidCast on a mismatch; an
 * empty value reads as a null object or an unset interface, but not as an ordinal.
 */
#include "platform/rtl/Value.h"

TObject* TValue::AsObject() const {
    if (FKind == TKind::Empty) return nullptr;
    if (FKind != TKind::Object) throw EInvalidCast();
    return FObject;
}

// The reference points into this TValue and must not outlive it.
const IPtr<IInterface>& TValue::AsInterface() const {
    if (FKind != TKind::Interface && FKind != TKind::Empty) throw EInvalidCast();
    return FInterface;
}

int64_t TValue::AsOrdinal() const {
    if (FKind != TKind::Ordinal) throw EInvalidCast();
    return FOrdinal;
}
