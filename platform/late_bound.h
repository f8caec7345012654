#pragma once

#include <QString>

#include <memory>
#include <variant>

namespace platform {

class Dispatch;

// A value read late-bound: a text, or an object whose members are looked up
// by name when they are read.
class Variant {
public:
    Variant(QString text) : value_(std::move(text)) {}
    Variant(std::shared_ptr<const Dispatch> object) : value_(std::move(object)) {}

    // The member `name` of the object held; raises 438 when the object has
    // no such member and 424 when this value is no object.
    Variant member(const QString& name) const;
    // The value as text; an object raises 438 (it has no default member).
    QString text() const;

private:
    std::variant<QString, std::shared_ptr<const Dispatch>> value_;
};

// An object with late-bound members.
class Dispatch {
public:
    virtual ~Dispatch() = default;
    virtual Variant get(const QString& name) const = 0;
};

}  // namespace platform
