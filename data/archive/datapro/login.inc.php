<?php defined('WL_STORE') or exit;
// The owner's log-in to the store's own pages. The user name and password of the store's settings
// are compared in constant time; a log-in renews the session, a log-out ends it.

function wl_log_config($key)
{
    static $config = null;
    if ($config === null) {
        $config = require WL_DATAPRO . '/user.config.php';
    }
    return $config[$key];
}

function wl_log_credentials_match($user, $password)
{
    $wantedUser = wl_plain((string) wl_config('serverloginuser', ''));
    $wantedPassword = wl_plain((string) wl_config('serverloginpassword', ''));
    // Both are compared whatever the first gives, so the time tells nothing.
    $userOk = hash_equals($wantedUser, (string) $user);
    $passwordOk = hash_equals($wantedPassword, (string) $password);
    return $wantedUser !== '' && $wantedPassword !== '' && $userOk && $passwordOk;
}

function wl_log_page_start($title)
{
    echo '<!DOCTYPE html><html><head><meta charset="utf-8"><title>', wl_h($title), '</title>',
         '<link rel="stylesheet" type="text/css" href="vtdata/css/transactions.css"></head><body>',
         '<div class="wl_log"><h1>', wl_h($title), '</h1>';
}

function wl_log_page_end()
{
    echo '</div></body></html>';
}

function wl_log_form($failed)
{
    wl_log_page_start(wl_t('log_title'));
    if ($failed) {
        echo '<p class="wl_log_error">', wl_h(wl_t('log_refused')), '</p>';
    }
    echo '<form method="post" action="transactionlog.php">', wl_csrf_field(),
         '<input type="hidden" name="wl_action" value="login">',
         '<label>', wl_h(wl_t('log_user')), ' <input type="text" name="user" autocomplete="username"></label> ',
         '<label>', wl_h(wl_t('log_password')),
         ' <input type="password" name="password" autocomplete="current-password"></label> ',
         '<button type="submit">', wl_h(wl_t('log_in')), '</button></form>';
    wl_log_page_end();
}

// Handles a log-in or log-out post; true when the owner is logged in, otherwise the form is shown.
function wl_log_login()
{
    $key = wl_log_config('session_key');
    $action = isset($_POST['wl_action']) ? $_POST['wl_action'] : '';
    if ($_SERVER['REQUEST_METHOD'] === 'POST') {
        if (!wl_csrf_ok()) {
            wl_fail(400);
        }
        if ($action === 'logout') {
            $_SESSION = array();
            session_regenerate_id(true);
            header('Location: transactionlog.php', true, 303);
            return false;
        }
        if ($action === 'login') {
            $user = isset($_POST['user']) && is_string($_POST['user']) ? $_POST['user'] : '';
            $password = isset($_POST['password']) && is_string($_POST['password']) ? $_POST['password'] : '';
            if (wl_log_credentials_match($user, $password)) {
                session_regenerate_id(true);
                $_SESSION[$key] = true;
                header('Location: transactionlog.php', true, 303);
                return false;
            }
            http_response_code(403);
            wl_log_form(true);
            return false;
        }
    }
    if (!empty($_SESSION[$key])) {
        return true;
    }
    wl_log_form(false);
    return false;
}

function wl_log_logout_form()
{
    return '<form method="post" action="transactionlog.php" class="wl_log_logout">' . wl_csrf_field()
        . '<input type="hidden" name="wl_action" value="logout"><button type="submit">'
        . wl_h(wl_t('log_out')) . '</button></form>';
}
