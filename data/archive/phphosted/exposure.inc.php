<?php
defined('WL_STORE') or exit;
// The hosted store's database holds the gateways' secrets and the stock key, so no web server may
// hand it out: the store's access rules deny it, and the store checks that they work. Now and then
// it asks its own web server for the file, and while the server answers with the database the
// store answers nothing else. The verdict is kept in "store/exposure.php" for WL_EXPOSURE_RECHECK
// seconds, and taken anew as soon as another database is published.

const WL_EXPOSURE_RECHECK = 300;
const WL_EXPOSURE_TIMEOUT = 3;
const WL_SQLITE_HEADER = "SQLite format 3\0";

// True when the store's own web server answers a request for the database with its first bytes;
// null when the server cannot be asked.
function wl_exposure_probe()
{
    // PHP's built-in server answers one request at a time unless told to start workers: it cannot
    // answer a question from the script it is running.
    if (PHP_SAPI === 'cli-server' && (int) getenv('PHP_CLI_SERVER_WORKERS') < 2) {
        return null;
    }
    $address = (string) ($_SERVER['SERVER_ADDR'] ?? '');
    $port = (int) ($_SERVER['SERVER_PORT'] ?? 0);
    if ($address === '' || $port <= 0) {
        return null;
    }
    $tls = !empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off';
    $name = (string) ($_SERVER['SERVER_NAME'] ?? $address);
    // The connection goes to the server's own address; the certificate is not what is asked about.
    $context = stream_context_create(array('ssl' => array('verify_peer' => false, 'verify_peer_name' => false,
                                                          'peer_name' => $name)));
    $target = ($tls ? 'tls://' : 'tcp://') . (strpos($address, ':') !== false ? '[' . $address . ']' : $address)
        . ':' . $port;
    $socket = @stream_socket_client($target, $errorNumber, $errorText, WL_EXPOSURE_TIMEOUT, STREAM_CLIENT_CONNECT, $context);
    if ($socket === false) {
        return null;
    }
    stream_set_timeout($socket, WL_EXPOSURE_TIMEOUT);
    $folder = rtrim(str_replace('\\', '/', dirname($_SERVER['SCRIPT_NAME'] ?? '/')), '/');
    $path = implode('/', array_map('rawurlencode', explode('/', $folder . '/vtdata/store/shop.dat')));
    $host = $name . ($port === ($tls ? 443 : 80) ? '' : ':' . $port);
    fwrite($socket, 'GET ' . $path . " HTTP/1.0\r\nHost: " . $host
        . "\r\nRange: bytes=0-15\r\nUser-Agent: Wareloom store self-check\r\nConnection: close\r\n\r\n");
    $reply = stream_get_contents($socket, 16384);
    fclose($socket);
    $bodyAt = is_string($reply) ? strpos($reply, "\r\n\r\n") : false;
    if ($bodyAt === false) {
        return null;
    }
    return strncmp(substr($reply, $bodyAt + 4), WL_SQLITE_HEADER, strlen(WL_SQLITE_HEADER)) === 0;
}

// Ends the request with 503 while the web server hands out the database.
function wl_refuse_if_data_exposed()
{
    $file = WL_VTDATA . '/store/shop.dat';
    clearstatcache(true, $file);
    $stamp = @filemtime($file) . '-' . @filesize($file);
    $path = wl_store_folder() . '/exposure.php';
    $verdict = wl_store_read($path);
    $now = time();
    if ($verdict === null || ($verdict['stamp'] ?? '') !== $stamp || !is_int($verdict['checked'] ?? null)
        || $now - $verdict['checked'] > WL_EXPOSURE_RECHECK || $verdict['checked'] > $now) {
        $verdict = array('stamp' => $stamp, 'checked' => $now, 'exposed' => wl_exposure_probe() === true);
        wl_store_write($path, $verdict);
    }
    if (!empty($verdict['exposed'])) {
        error_log('Wareloom store: the web server hands out vtdata/store/shop.dat; the store stays closed until it refuses it.');
        wl_fail(503, 'data_exposed');
    }
}
