/*
 * Keeps one process-wide flag behind a getter and a setter, false until set.
 */
#include "records/ytdstate.h"

namespace {
bool downloaded = false;
}

bool YtdDownloaded()
{
    return downloaded;
}

void SetYtdDownloaded(bool value)
{
    downloaded = value;
}
