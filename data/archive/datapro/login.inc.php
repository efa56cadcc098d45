<?php defined('WL_STORE') or exit;
// The owner's log-in to the store's own pages. The user name is compared in constant time and the
// password with the hash that the generator wrote; a log-in renews the session, a log-out ends it.
// Failed log-ins are counted by address: after WL_LOG_TRIES of them the address waits WL_LOG_WAIT
// seconds before it may try again, right password or not.

const WL_LOG_TRIES = 5;
const WL_LOG_WAIT = 900;
// Addresses kept at most; the oldest go first, so the file stays small whatever comes.
const WL_LOG_ADDRESSES = 1000;

function wl_log_config($key)
{
    static $config = null;
    if ($config === null) {
        $config = require WL_DATAPRO . '/user.config.php';
    }
    return $config[$key];
}

// The owner's user name and password hash: the hosted database keeps them under "users", the own
// server's data file among the settings.
function wl_log_account()
{
    $users = wl_config('users');
    if (is_array($users)) {
        foreach ($users as $name => $user) {
            return array((string) $name, is_array($user) ? (string) ($user['password'] ?? '') : '');
        }
        return array('', '');
    }
    return array(wl_plain((string) wl_config('serverloginuser', '')), (string) wl_config('serverloginpassword', ''));
}

function wl_log_credentials_match($user, $password)
{
    list($wantedUser, $hash) = wl_log_account();
    // Both are checked whatever the first gives, so the time tells nothing.
    $userOk = hash_equals($wantedUser, (string) $user);
    $passwordOk = password_verify((string) $password, $hash);
    return $wantedUser !== '' && $hash !== '' && $userOk && $passwordOk;
}

// Runs $change on the failed log-ins by address ("store/logins.php") under the store's lock, and
// answers what it answers. Entries whose time is over are dropped first.
function wl_log_failures(callable $change)
{
    return wl_store_locked(function () use ($change) {
        $path = wl_store_folder() . '/logins.php';
        $failures = wl_store_read($path) ?? array();
        $now = time();
        foreach ($failures as $address => $entry) {
            if (max($entry['since'], $entry['until']) + WL_LOG_WAIT < $now) {
                unset($failures[$address]);
            }
        }
        $answer = $change($failures, $now);
        uasort($failures, function ($a, $b) {
            return $b['since'] - $a['since'];
        });
        wl_store_write($path, array_slice($failures, 0, WL_LOG_ADDRESSES, true));
        return $answer;
    });
}

// Counts a try of the address as failed until it proves right; answers the seconds the address
// must still wait, 0 when it may try now. The try that reaches the limit is still checked.
function wl_log_try_begin($address)
{
    return wl_log_failures(function (array &$failures, $now) use ($address) {
        $entry = $failures[$address] ?? array('count' => 0, 'since' => $now, 'until' => 0);
        if ($entry['until'] > $now) {
            return $entry['until'] - $now;
        }
        if ($entry['since'] + WL_LOG_WAIT < $now) {
            $entry = array('count' => 0, 'since' => $now, 'until' => 0);
        }
        $entry['count']++;
        if ($entry['count'] >= WL_LOG_TRIES) {
            $entry['until'] = $now + WL_LOG_WAIT;
        }
        $failures[$address] = $entry;
        return 0;
    });
}

// A right log-in clears the address's failures.
function wl_log_try_succeeded($address)
{
    wl_log_failures(function (array &$failures) use ($address) {
        unset($failures[$address]);
    });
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

// The log-in form, under a refusal's text when there is one.
function wl_log_form($error = '')
{
    wl_log_page_start(wl_t('log_title'));
    if ($error !== '') {
        echo '<p class="wl_log_error">', wl_h($error), '</p>';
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
            $address = (string) ($_SERVER['REMOTE_ADDR'] ?? '');
            $wait = wl_log_try_begin($address);
            if ($wait > 0) {
                http_response_code(429);
                header('Retry-After: ' . $wait);
                wl_log_form(sprintf(wl_t('log_locked'), (int) ceil($wait / 60)));
                return false;
            }
            if (wl_log_credentials_match($user, $password)) {
                wl_log_try_succeeded($address);
                session_regenerate_id(true);
                $_SESSION[$key] = true;
                header('Location: transactionlog.php', true, 303);
                return false;
            }
            http_response_code(403);
            wl_log_form(wl_t('log_refused'));
            return false;
        }
    }
    if (!empty($_SESSION[$key])) {
        return true;
    }
    wl_log_form();
    return false;
}

function wl_log_logout_form()
{
    return '<form method="post" action="transactionlog.php" class="wl_log_logout">' . wl_csrf_field()
        . '<input type="hidden" name="wl_action" value="logout"><button type="submit">'
        . wl_h(wl_t('log_out')) . '</button></form>';
}
