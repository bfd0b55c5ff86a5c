#include "base/object/ref.h"

void RefCounted::Destroy() const { delete this; }
