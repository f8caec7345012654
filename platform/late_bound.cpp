/*
 * Reads a late-bound value. A value that is no object raises ObjectRequired, and a null object
 * raises ObjectNotSet. Otherwise the member lookup goes to the object's get.
 */
#include "platform/late_bound.h"

#include "platform/errors.h"

namespace platform {

Variant Variant::member(const QString& name) const
{
    const auto* object = std::get_if<std::shared_ptr<const Dispatch>>(&value_);
    if (!object) raise(err::ObjectRequired);
    if (!*object) raise(err::ObjectNotSet);
    return (*object)->get(name);
}

QString Variant::text() const
{
    if (const auto* text = std::get_if<QString>(&value_)) return *text;
    raise(err::NoSuchMember);
}

}  // namespace platform
