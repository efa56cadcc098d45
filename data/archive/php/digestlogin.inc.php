<?php defined('WL_STORE') or exit;
// HTTP digest authentication (RFC 2617, MD5, qop "auth") with a nonce that the script can check
// without keeping state: the time it was made, signed with the secret. An answer that fails sends
// 401 with a fresh challenge.

const WL_DIGEST_LIFETIME = 300;

function wl_digest_nonce($secret, $time)
{
    return $time . '-' . hash_hmac('sha256', 'nonce' . $time, $secret);
}

function wl_digest_fields($header)
{
    if (!is_string($header) || strncasecmp($header, 'Digest ', 7) !== 0) {
        return null;
    }
    preg_match_all('/(\w+)=(?:"([^"]*)"|([^\s,]*))/', substr($header, 7), $matches, PREG_SET_ORDER);
    $fields = array();
    foreach ($matches as $m) {
        $fields[strtolower($m[1])] = isset($m[3]) && $m[3] !== '' ? $m[3] : $m[2];
    }
    return $fields;
}

function wl_digest_header()
{
    if (isset($_SERVER['PHP_AUTH_DIGEST'])) {
        return 'Digest ' . $_SERVER['PHP_AUTH_DIGEST'];
    }
    if (isset($_SERVER['HTTP_AUTHORIZATION'])) {
        return $_SERVER['HTTP_AUTHORIZATION'];
    }
    foreach (function_exists('getallheaders') ? getallheaders() : array() as $name => $value) {
        if (strcasecmp($name, 'Authorization') === 0) {
            return $value;
        }
    }
    return null;
}

function wl_digest_valid($realm, $user, $secret)
{
    $f = wl_digest_fields(wl_digest_header());
    foreach (array('username', 'realm', 'nonce', 'uri', 'response', 'nc', 'cnonce', 'qop') as $name) {
        if (!isset($f[$name])) {
            return false;
        }
    }
    $parts = explode('-', $f['nonce'], 2);
    $age = time() - intval($parts[0]);
    if (count($parts) !== 2 || $age < 0 || $age > WL_DIGEST_LIFETIME
        || !hash_equals(wl_digest_nonce($secret, $parts[0]), $f['nonce'])
        || $f['realm'] !== $realm || $f['qop'] !== 'auth' || $f['uri'] !== $_SERVER['REQUEST_URI']) {
        return false;
    }
    $ha1 = md5($user . ':' . $realm . ':' . $secret);
    $ha2 = md5($_SERVER['REQUEST_METHOD'] . ':' . $f['uri']);
    $expected = md5($ha1 . ':' . $f['nonce'] . ':' . $f['nc'] . ':' . $f['cnonce'] . ':auth:' . $ha2);
    // The user name is compared with the same care as the response.
    return hash_equals($user, $f['username']) && hash_equals($expected, strtolower($f['response']));
}

// True when the request carries a valid answer; otherwise sends the challenge and answers false.
function wl_digest_login($realm, $user, $secret)
{
    if (wl_digest_valid($realm, $user, $secret)) {
        return true;
    }
    http_response_code(401);
    header('WWW-Authenticate: Digest realm="' . $realm . '", qop="auth", algorithm=MD5, nonce="'
           . wl_digest_nonce($secret, time()) . '"');
    header('Content-Type: text/plain; charset=UTF-8');
    return false;
}
