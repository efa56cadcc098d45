<?php
defined('WL_STORE') or exit;
// The hosted store's database holds the gateways' secrets and the stock key, so no web server may
// hand it out: the store's access rules deny it, and the store checks that they work. Now and then
// it asks the web server at its public address for the file, and while the server answers with
// the database the store answers nothing else. The verdict is kept in "store/exposure.php" for
// WL_EXPOSURE_RECHECK seconds, and taken anew as soon as another database is published.

const WL_EXPOSURE_RECHECK = 300;
// Seconds before a check that could not ask the server is tried again.
const WL_EXPOSURE_RETRY = 60;
// Seconds that a whole check may take, however slowly the server answers.
const WL_EXPOSURE_TIMEOUT = 3;
const WL_SQLITE_HEADER = "SQLite format 3\0";

// The store's public address from its own settings (the database's "shopurl"): scheme, host, port
// and path; null when it names none. Only this address is asked, whatever a request says its host is.
function wl_exposure_address()
{
    try {
        $db = new PDO('sqlite:' . WL_VTDATA . '/store/shop.dat', null, null, array(
            PDO::ATTR_ERRMODE => PDO::ERRMODE_EXCEPTION, PDO::SQLITE_ATTR_OPEN_FLAGS => PDO::SQLITE_OPEN_READONLY));
        $row = $db->query("SELECT shortval, longval, type FROM config WHERE id = 'shopurl'")->fetch(PDO::FETCH_ASSOC);
    } catch (PDOException $e) {
        return null;
    }
    $address = is_array($row) ? trim(wl_plain((string) ($row['type'] === 'longval' ? $row['longval'] : $row['shortval']))) : '';
    $parts = parse_url($address);
    $scheme = strtolower((string) ($parts['scheme'] ?? ''));
    if (!is_array($parts) || !isset($parts['host']) || ($scheme !== 'http' && $scheme !== 'https')) {
        return null;
    }
    $tls = $scheme === 'https';
    return array('tls' => $tls, 'host' => $parts['host'], 'port' => (int) ($parts['port'] ?? ($tls ? 443 : 80)),
                 'path' => rtrim((string) ($parts['path'] ?? ''), '/'));
}

// True when the web server at the store's public address answers a request for the database with
// its first bytes, false when it answers otherwise; null when it cannot be asked within
// WL_EXPOSURE_TIMEOUT seconds in all.
function wl_exposure_probe()
{
    // PHP's built-in server answers one request at a time unless told to start workers: it cannot
    // answer a question from the script it is running.
    if (PHP_SAPI === 'cli-server' && (int) getenv('PHP_CLI_SERVER_WORKERS') < 2) {
        return null;
    }
    $at = wl_exposure_address();
    if ($at === null) {
        return null;
    }
    $deadline = microtime(true) + WL_EXPOSURE_TIMEOUT;
    $host = strpos($at['host'], ':') !== false && $at['host'][0] !== '[' ? '[' . $at['host'] . ']' : $at['host'];
    // The certificate is not what is asked about.
    $context = stream_context_create(array('ssl' => array('verify_peer' => false, 'verify_peer_name' => false,
                                                          'peer_name' => trim($host, '[]'))));
    $socket = @stream_socket_client(($at['tls'] ? 'tls://' : 'tcp://') . $host . ':' . $at['port'], $errorNumber,
                                    $errorText, WL_EXPOSURE_TIMEOUT, STREAM_CLIENT_CONNECT, $context);
    if ($socket === false) {
        return null;
    }
    $path = implode('/', array_map('rawurlencode', explode('/', $at['path'] . '/vtdata/store/shop.dat')));
    fwrite($socket, 'GET ' . $path . " HTTP/1.0\r\nHost: " . $host
        . ($at['port'] === ($at['tls'] ? 443 : 80) ? '' : ':' . $at['port'])
        . "\r\nRange: bytes=0-15\r\nUser-Agent: Wareloom store self-check\r\nConnection: close\r\n\r\n");
    $reply = '';
    $answered = false;
    while (strlen($reply) < 16384) {
        $left = $deadline - microtime(true);
        if ($left <= 0) {
            break;
        }
        stream_set_timeout($socket, (int) $left, (int) (($left - floor($left)) * 1000000));
        $chunk = fread($socket, 16384 - strlen($reply));
        if ($chunk === false || $chunk === '') {
            $answered = feof($socket);
            break;
        }
        $reply .= $chunk;
        $bodyAt = strpos($reply, "\r\n\r\n");
        if ($bodyAt !== false && strlen($reply) >= $bodyAt + 4 + strlen(WL_SQLITE_HEADER)) {
            $answered = true;
            break;
        }
    }
    fclose($socket);
    $bodyAt = strpos($reply, "\r\n\r\n");
    if (!$answered || $bodyAt === false) {
        return null;
    }
    return strncmp(substr($reply, $bodyAt + 4), WL_SQLITE_HEADER, strlen(WL_SQLITE_HEADER)) === 0;
}

// Ends the request with 503 while the web server hands out the database. A check that could not
// ask the server says nothing either way: it is taken again after WL_EXPOSURE_RETRY seconds.
function wl_refuse_if_data_exposed()
{
    $file = WL_VTDATA . '/store/shop.dat';
    clearstatcache(true, $file);
    $stamp = @filemtime($file) . '-' . @filesize($file);
    $path = wl_store_folder() . '/exposure.php';
    $verdict = wl_store_read($path);
    $now = time();
    $wait = ($verdict['exposed'] ?? null) === null ? WL_EXPOSURE_RETRY : WL_EXPOSURE_RECHECK;
    if ($verdict === null || ($verdict['stamp'] ?? '') !== $stamp || !is_int($verdict['checked'] ?? null)
        || $now - $verdict['checked'] > $wait || $verdict['checked'] > $now) {
        $verdict = array('stamp' => $stamp, 'checked' => $now, 'exposed' => wl_exposure_probe());
        wl_store_write($path, $verdict);
    }
    if ($verdict['exposed'] === true) {
        error_log('Wareloom store: the web server hands out vtdata/store/shop.dat; the store stays closed until it refuses it.');
        wl_fail(503, 'data_exposed');
    }
}
