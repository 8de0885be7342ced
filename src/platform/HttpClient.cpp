/*
 * Decodes a fetched reply's body as windows-1252 text.
 */
#include "platform/HttpClient.h"

#include "core/files/TextCodec.h"

namespace tarvok {

QString HttpReply::text() const {
    return DecodeWindows1252(body);
}

} // namespace tarvok
