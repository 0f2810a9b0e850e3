// Names a resource of the module: a file name under the bundle's Contents/Resources.
#pragma once

#include "vstguibase.h"

namespace VSTGUI
{

class CResourceDescription
{
public:
	enum
	{
		kIntegerType,
		kStringType,
		kUnknownType
	};

	CResourceDescription () = default;
	explicit CResourceDescription (int32_t id) : type (kIntegerType) { u.id = id; }
	CResourceDescription (UTF8StringPtr name) : type (kStringType) { u.name = name; }

	int32_t type{kUnknownType};
	union
	{
		int32_t id;
		UTF8StringPtr name;
	} u{};
};

} // namespace VSTGUI
