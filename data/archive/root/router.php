<?php
// The hosted store's router for PHP's built-in web server ("php -S address router.php"), which
// knows no access rules and cannot be asked by the store whether it hands out the database: it
// refuses the data folder and leaves every other request to the server.
if (PHP_SAPI !== 'cli-server') {
    exit;
}
$path = rawurldecode((string) parse_url((string) ($_SERVER['REQUEST_URI'] ?? '/'), PHP_URL_PATH));
if (preg_match('#(^|[/\\\\])vtdata([/\\\\.]|$)#i', $path) === 1) {
    http_response_code(403);
    header('Content-Type: text/plain; charset=UTF-8');
    echo 'Forbidden';
    return true;
}
return false;
