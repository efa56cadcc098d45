<?php defined('WL_STORE') or exit;
// How the transaction log shows itself; the log-in comes from the store's settings.
return array(
    'page_size' => 25,
    'session_key' => 'wl_log_user',
);
