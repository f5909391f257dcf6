// The file a document's URI names, so that its configuration files can be found: a
// "file:" URI's path with its percent-escapes decoded ("file:///srv/my%20site/a.css" is
// /srv/my site/a.css). Other schemes (an unsaved "untitled:" buffer, a remote one) name
// no file.
#pragma once

#include <string>
#include <string_view>

// The absolute path, or empty when the URI names no local file (another scheme, another
// host, a relative or empty path, or an escape that makes a zero byte).
std::string PathOfFileUri(std::string_view uri);

