#pragma once
// The empty parameter of a type code, as the XML factory makes it before it
// reads a value: unnamed, owned by the caller. A list kind (6 to 9) once its
// library has registered it; the codes CreateParameterFromXml refuses throw
// IllegalOperationException here too.

#include "params/Parameter.h"

Parameter* CreateEmptyParameter(int code);
