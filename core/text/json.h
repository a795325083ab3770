#pragma once

#include <nlohmann/json.hpp>

// The JSON value of the application and its stand-ins. Objects keep their keys in the order
// they were written: request bodies, stored records and converted XML trees rely on it, and
// integers stay apart from floating-point numbers, which the records' readers rely on.
using Json = nlohmann::ordered_json;
