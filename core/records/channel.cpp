/*
 * Reads a JSON list of acquisition channels into Channel records.
 */
#include "core/records/channel.h"

QList<Channel> channelsFromJsonArray(const Json& list) {
    return readRecordList<Channel>(list);
}
