// A drawing entity as the floor tests collect them (entities_of_type<Entity>).
#pragma once

#include "host/sds.h"

struct Entity {
  sds_name name;
};
