#pragma once
// Content: what designers' JSON files become. Component and data-asset types register with their
// content names and list their fields once (Fields), for loading, validation and the component
// listing; the resources folder (Assets) loads data assets and templates by path; scenes and
// templates are built into objects, every reference resolved before anything wakes; bad content
// is refused with a ContentError naming the file, object, component and field.
#include "platform/content/asset.h"
#include "platform/content/content_check.h"
#include "platform/content/content_error.h"
#include "platform/content/fields.h"
#include "platform/content/instantiate.h"
#include "platform/content/json_fields.h"
#include "platform/content/template.h"
#include "platform/content/type_registry.h"
