<?php defined('WL_STORE') or exit;
// HTTP digest authentication (RFC 2617, MD5, qop "auth"). The nonce is the time it was made,
// signed with the secret, so the script checks it without keeping it; the count ("nc") that a
// client sends with a nonce and its own client nonce must grow from answer to answer, which the
// store keeps for the nonce's lifetime, so that a captured answer sent again is refused. Clients
// that were given the same nonce (one a second) count apart, each with its client nonce. An answer that fails sends 401
// with a fresh challenge, marked stale when only the nonce or its count was worn out.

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

// The request's answer: 'ok', 'stale' when it was right but its nonce expired or its count was used
// before, false otherwise.
function wl_digest_check($realm, $user, $secret)
{
    $f = wl_digest_fields(wl_digest_header());
    foreach (array('username', 'realm', 'nonce', 'uri', 'response', 'nc', 'cnonce', 'qop') as $name) {
        if (!isset($f[$name])) {
            return false;
        }
    }
    $parts = explode('-', $f['nonce'], 2);
    if (count($parts) !== 2 || !hash_equals(wl_digest_nonce($secret, $parts[0]), $f['nonce'])
        || $f['realm'] !== $realm || $f['qop'] !== 'auth' || $f['uri'] !== $_SERVER['REQUEST_URI']
        || !preg_match('/^[0-9a-fA-F]{8}$/', $f['nc'])) {
        return false;
    }
    $ha1 = md5($user . ':' . $realm . ':' . $secret);
    $ha2 = md5($_SERVER['REQUEST_METHOD'] . ':' . $f['uri']);
    $expected = md5($ha1 . ':' . $f['nonce'] . ':' . $f['nc'] . ':' . $f['cnonce'] . ':auth:' . $ha2);
    // The user name is compared with the same care as the response.
    if (!hash_equals($user, $f['username']) || !hash_equals($expected, strtolower($f['response']))) {
        return false;
    }
    $age = time() - intval($parts[0]);
    if ($age < 0 || $age > WL_DIGEST_LIFETIME || !wl_digest_count_fresh($f['nonce'], $f['cnonce'], hexdec($f['nc']))) {
        return 'stale';
    }
    return 'ok';
}

// Whether the count is higher than any answered before with the nonce and client nonce, recording
// it when it is. Only right answers come here, so only the store's own nonces are kept, until they
// expire.
function wl_digest_count_fresh($nonce, $clientNonce, $count)
{
    $key = $nonce . ' ' . hash('sha256', $clientNonce);
    return wl_store_locked(function () use ($key, $count) {
        $path = wl_store_folder() . '/nonces.php';
        $counts = wl_store_read($path) ?? array();
        foreach ($counts as $known => $highest) {
            if (time() - intval($known) > WL_DIGEST_LIFETIME) {
                unset($counts[$known]);
            }
        }
        $fresh = !isset($counts[$key]) || $counts[$key] < $count;
        if ($fresh) {
            $counts[$key] = $count;
        }
        wl_store_write($path, $counts);
        return $fresh;
    });
}

// True when the request carries a valid answer; otherwise sends the challenge and answers false.
function wl_digest_login($realm, $user, $secret)
{
    $answer = wl_digest_check($realm, $user, $secret);
    if ($answer === 'ok') {
        return true;
    }
    http_response_code(401);
    header('WWW-Authenticate: Digest realm="' . $realm . '", qop="auth", algorithm=MD5, nonce="'
           . wl_digest_nonce($secret, time()) . '"' . ($answer === 'stale' ? ', stale=true' : ''));
    header('Content-Type: text/plain; charset=UTF-8');
    return false;
}
