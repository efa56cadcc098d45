<?php
defined('WL_STORE') or exit;
// The hosted store's database holds the gateways' secrets and the stock key, so no web server may
// hand it out: the store's access rules deny it, and the store checks that they work. Now and then
// it asks the web server at its public address for the file, and the web server's own rules from
// inside; it opens the database only once one of them has shown the file refused and neither has
// seen it handed out. The verdict is kept in "store/exposure.php" for WL_EXPOSURE_RECHECK seconds,
// and taken anew as soon as another database is published.

const WL_EXPOSURE_RECHECK = 300;
// Seconds before a check that decided nothing is tried again.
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
// its first bytes, false when it refuses it (401, 403); null when it cannot be asked within
// WL_EXPOSURE_TIMEOUT seconds in all or answers anything else: a redirect, a page of its own, an
// error, a missing file (the address may lead to another server than this one).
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
    if (strncmp(substr($reply, $bodyAt + 4), WL_SQLITE_HEADER, strlen(WL_SQLITE_HEADER)) === 0) {
        return true;
    }
    return preg_match('#^HTTP/1\.[01] 40[13] #', $reply) === 1 ? false : null;
}

// What the web server's own rules say of a request for the database, asked from inside: true when
// they refuse it, false when they let it through, null when this server cannot be asked.
function wl_exposure_inside()
{
    // PHP's built-in server ran the store's router before this script, and the router refuses the
    // data folder to every request.
    if (defined('WL_ROUTER_REFUSES_DATA')) {
        return true;
    }
    // Apache (mod_php) runs its rules for a file without serving it.
    if (!function_exists('apache_lookup_uri')) {
        return null;
    }
    $script = (string) ($_SERVER['SCRIPT_NAME'] ?? '');
    $folder = rtrim(str_replace('\\', '/', dirname($script)), '/');
    // The store's own script must be found where it lies: only then does the same folder's
    // database stand for this store's.
    $self = @apache_lookup_uri($script);
    if (!is_object($self) || @realpath((string) ($self->filename ?? '')) !== @realpath((string) ($_SERVER['SCRIPT_FILENAME'] ?? ''))
        || dirname((string) @realpath($self->filename)) !== @realpath(WL_ROOT)) {
        return null;
    }
    // Apache answers a lookup only for a request that its rules let through.
    $database = @apache_lookup_uri($folder . '/vtdata/store/shop.dat');
    if ($database === false) {
        return true;
    }
    return @realpath((string) ($database->filename ?? '')) === @realpath(WL_VTDATA . '/store/shop.dat') ? false : null;
}

// Whether the verdict lets the store open its database.
function wl_exposure_safe(array $verdict)
{
    $outside = $verdict['exposed'] ?? null;
    $inside = $verdict['refused'] ?? null;
    return $outside !== true && $inside !== false && ($outside === false || $inside === true);
}

// Whether the verdict still holds for the database of that stamp.
function wl_exposure_current($verdict, $stamp, $now)
{
    if (!is_array($verdict) || ($verdict['stamp'] ?? '') !== $stamp || !is_int($verdict['checked'] ?? null)
        || $verdict['checked'] > $now) {
        return false;
    }
    $decided = wl_exposure_safe($verdict) || ($verdict['exposed'] ?? null) === true || ($verdict['refused'] ?? null) === false;
    return $now - $verdict['checked'] <= ($decided ? WL_EXPOSURE_RECHECK : WL_EXPOSURE_RETRY);
}

// The verdict on the database of that stamp, taken anew when the last one no longer holds. One
// request checks at a time: the others meanwhile go by the last verdict, or, when there is none
// for this database, wait for the one being taken.
function wl_exposure_verdict($stamp)
{
    $folder = wl_store_folder();
    $path = $folder . '/exposure.php';
    $verdict = wl_store_read($path);
    if (wl_exposure_current($verdict, $stamp, time())) {
        return $verdict;
    }
    $lock = @fopen($folder . '/exposure-lock.php', 'c+');
    if ($lock === false) {
        return null;
    }
    if (!flock($lock, LOCK_EX | LOCK_NB)) {
        $last = is_array($verdict) && ($verdict['stamp'] ?? '') === $stamp;
        if ($last || !flock($lock, LOCK_EX)) {
            fclose($lock);
            return $last ? $verdict : null;
        }
    }
    if (fstat($lock)['size'] === 0) {
        fwrite($lock, WL_STORE_GUARD);
    }
    // Taken by the request that held the lock before.
    $verdict = wl_store_read($path);
    if (!wl_exposure_current($verdict, $stamp, time())) {
        $verdict = array('stamp' => $stamp, 'refused' => wl_exposure_inside(), 'exposed' => wl_exposure_probe());
        $verdict['checked'] = time();
        wl_store_write($path, $verdict);
    }
    flock($lock, LOCK_UN);
    fclose($lock);
    return $verdict;
}

// Ends the request with 503 unless the verdict lets the store open its database: while the web
// server hands it out, and while nothing has shown that it refuses it.
function wl_refuse_if_data_exposed()
{
    $file = WL_VTDATA . '/store/shop.dat';
    clearstatcache(true, $file);
    $verdict = wl_exposure_verdict(@filemtime($file) . '-' . @filesize($file));
    if ($verdict !== null && wl_exposure_safe($verdict)) {
        return;
    }
    if ($verdict !== null && (($verdict['exposed'] ?? null) === true || ($verdict['refused'] ?? null) === false)) {
        error_log('Wareloom store: the web server hands out vtdata/store/shop.dat; the store stays closed until it refuses it.');
        wl_fail(503, 'data_exposed');
    }
    error_log('Wareloom store: nothing shows that the web server refuses vtdata/store/shop.dat (the store\'s public address '
        . 'gave no answer that decides, and the server cannot be asked from inside); the store stays closed.');
    wl_fail(503, 'data_unchecked');
}
