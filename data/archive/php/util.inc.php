<?php
defined('WL_STORE') or exit;
// Escaping, request parameters, the session and its CSRF token, and refusals.

// Raw text (request data, anything not prepared by the generator) for HTML text and attributes.
function wl_h($text)
{
    return htmlspecialchars((string)$text, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}

// A store text, which the generator escaped for HTML, back as plain text.
function wl_plain($escaped)
{
    return html_entity_decode((string)$escaped, ENT_QUOTES | ENT_HTML5, 'UTF-8');
}

// An integer request parameter (GET or POST) within the range, else null. Only digits with an
// optional minus sign count: "1e3", " 5", "0x1" or an array are not numbers here.
function wl_int_param($name, $min, $max)
{
    $value = $_POST[$name] ?? $_GET[$name] ?? null;
    if (!is_string($value) || !preg_match('/^-?[0-9]{1,10}$/', $value)) {
        return null;
    }
    $number = (int)$value;
    return ($number < $min || $number > $max) ? null : $number;
}

// A text request parameter: trimmed, valid UTF-8, at most $maxLength characters, else null.
function wl_text_param($name, $maxLength)
{
    $value = $_POST[$name] ?? $_GET[$name] ?? null;
    if (!is_string($value) || !preg_match('//u', $value)) {
        return null;
    }
    $value = trim($value);
    return preg_match_all('/./us', $value) > $maxLength ? null : $value;
}

function wl_session_start()
{
    if (session_status() === PHP_SESSION_ACTIVE) {
        return;
    }
    ini_set('session.use_strict_mode', '1');
    ini_set('session.use_only_cookies', '1');
    $path = rtrim(dirname($_SERVER['SCRIPT_NAME'] ?? '/'), '/') . '/';
    session_name('wlstore');
    session_set_cookie_params([
        'lifetime' => 0,
        'path' => $path,
        'secure' => !empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off',
        'httponly' => true,
        'samesite' => 'Lax',
    ]);
    session_start();
}

function wl_csrf_token()
{
    if (empty($_SESSION['wl_token']) || !is_string($_SESSION['wl_token'])) {
        $_SESSION['wl_token'] = bin2hex(random_bytes(32));
    }
    return $_SESSION['wl_token'];
}

function wl_csrf_field()
{
    return '<input type="hidden" name="wl_token" value="' . wl_h(wl_csrf_token()) . '"/>';
}

// True for a POST that carries the session's token.
function wl_csrf_ok()
{
    $sent = $_POST['wl_token'] ?? null;
    return ($_SERVER['REQUEST_METHOD'] ?? '') === 'POST' && is_string($sent)
        && !empty($_SESSION['wl_token']) && hash_equals($_SESSION['wl_token'], $sent);
}

// Ends the request with a status and a fixed text: nothing of the request or the data is shown.
function wl_fail($status, $key = 'not_found')
{
    http_response_code($status);
    header('Content-Type: text/html; charset=UTF-8');
    echo '<!DOCTYPE html><html lang="', wl_language_code(), '"><head><meta charset="UTF-8"/><title>', wl_h(wl_t($key)), '</title></head><body><p>',
        wl_h(wl_t($key)), '</p><p><a href="index.php">', wl_h(wl_t('back_to_store')), '</a></p></body></html>';
    exit;
}

// An amount in hundredths with the store's currency symbol (escaped by the generator).
function wl_money($hundredths)
{
    return wl_config('currencysymbol', '') . number_format($hundredths / 100, 2, '.', '');
}

// A category as both data back ends hand it to the store front, from its id, parent and fields.
function wl_group_record($id, $parentid, $g)
{
    return array(
        'id' => (int)$id,
        'parentid' => (int)$parentid,
        'name' => (string)($g['name'] ?? ''),
        'content' => (string)($g['content'] ?? ''),
        'metadescription' => (string)($g['metadescription'] ?? ''),
        'metakeywords' => (string)($g['metakeywords'] ?? ''),
        'image' => (string)($g['image'] ?? ''),
        'tileimage' => (string)($g['tileimage'] ?? ''),
    );
}

// Whether a setting's text says "on": "1" (the hosted database may keep it as a flag, "true"), with
// or without the file's indentation.
function wl_text_on($value)
{
    return is_string($value) && in_array(trim($value), array('1', 'true'), true);
}
