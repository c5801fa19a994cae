#pragma once

// Everything an entity or list declaration needs.
#include "framework/entity/base_class.h"
#include "framework/entity/base_helper.h"
#include "framework/entity/base_list.h"
#include "framework/entity/factory.h"
#include "framework/entity/interfaces.h"
#include "framework/entity/persistent_class.h"
#include "framework/entity/property.h"
