<?php defined('WL_STORE') or exit;
// Orders and units sold, kept on the shop's server under vtdata/store. Every file there begins with
// a line that ends a direct request, so the folder gives nothing away even where the web server
// has no deny rules. Writers hold one lock and write each file to a temporary name before renaming
// it over the old one; an order has a file of its own, so recording it rewrites no other order.

const WL_STORE_GUARD = "<?php exit; ?>\n";
const WL_ORDER_ID_PATTERN = '/^[0-9]{14}-[0-9a-f]{12}$/D';

function wl_store_folder($sub = '')
{
    $folder = WL_VTDATA . '/store' . ($sub === '' ? '' : '/' . $sub);
    if (!is_dir($folder) && !@mkdir($folder, 0755, true) && !is_dir($folder)) {
        wl_store_unwritable($folder);
    }
    return $folder;
}

// Ends the request when the store cannot keep its data. The web server's error log says what could
// not be written, why, and as which user PHP runs (often another one than the account that
// published the store); the visitor gets a plain page.
function wl_store_unwritable($path)
{
    $error = error_get_last();
    $user = function_exists('posix_geteuid') && function_exists('posix_getpwuid')
        ? (posix_getpwuid(posix_geteuid())['name'] ?? (string) posix_geteuid()) : get_current_user();
    error_log('Wareloom store: cannot write ' . $path . ' (' . ($error['message'] ?? 'no reason given') . '). PHP runs as "'
        . $user . '": the folder ' . WL_VTDATA . '/store must exist and let that user write.');
    wl_fail(503, 'store_unwritable');
}

function wl_store_read($path)
{
    $text = @file_get_contents($path);
    if ($text === false || strncmp($text, WL_STORE_GUARD, strlen(WL_STORE_GUARD)) !== 0) {
        return null;
    }
    $data = json_decode(substr($text, strlen(WL_STORE_GUARD)), true);
    return is_array($data) ? $data : null;
}

function wl_store_write($path, array $data)
{
    $temporary = $path . '.' . bin2hex(random_bytes(6)) . '.tmp';
    $text = WL_STORE_GUARD . json_encode($data, JSON_UNESCAPED_UNICODE | JSON_UNESCAPED_SLASHES);
    if (@file_put_contents($temporary, $text, LOCK_EX) !== strlen($text) || !@rename($temporary, $path)) {
        @unlink($temporary);
        wl_store_unwritable($path);
    }
}

// Runs $work while holding the store's lock and answers what it answers.
function wl_store_locked(callable $work)
{
    $lock = @fopen(wl_store_folder() . '/lock.php', 'c+');
    if ($lock === false || !flock($lock, LOCK_EX)) {
        wl_store_unwritable(wl_store_folder() . '/lock.php');
    }
    if (fstat($lock)['size'] === 0) {
        fwrite($lock, WL_STORE_GUARD);
    }
    try {
        return $work();
    } finally {
        flock($lock, LOCK_UN);
        fclose($lock);
    }
}

function wl_order_id_valid($id)
{
    return is_string($id) && preg_match(WL_ORDER_ID_PATTERN, $id) === 1;
}

function wl_new_order_id()
{
    return gmdate('YmdHis') . '-' . bin2hex(random_bytes(6));
}

function wl_order_path($kind, $id)
{
    return wl_order_id_valid($id) ? wl_store_folder($kind) . '/' . $id . '.php' : null;
}

// The ids of the orders of a folder ("orders", "pending"), each with its file's path.
function wl_store_orders($kind, $sorting = SCANDIR_SORT_ASCENDING)
{
    $folder = wl_store_folder($kind);
    $found = array();
    foreach (scandir($folder, $sorting) as $name) {
        if (substr($name, -4) === '.php' && wl_order_id_valid(substr($name, 0, -4))) {
            $found[substr($name, 0, -4)] = $folder . '/' . $name;
        }
    }
    return $found;
}

// An order made at checkout, waiting for its gateway's word, and the units it holds: the stock
// left, less the units that other checkouts hold, must still have them (under the lock, so that two
// checkouts never take the same units). $released: the shopper's earlier checkouts, whose holds
// this one takes the place of; their orders stay to record a payment that still comes.
//
// A hold never outlasts WL_HOLD_MINUTES from the first hold of its units by the session ($since: by
// product id, when the session first held it) or by the client's address in a hold still running,
// so checking out again never extends it; and what one address holds at once is bounded by
// WL_CLIENT_HOLD_UNITS. A checkout beyond either still starts, holding nothing: its payment is
// taken and marked oversold if the stock ran out. An address starts at most WL_CLIENT_CHECKOUTS checkouts an hour, and the session's same
// checkout started again is the same order, so that a client cannot fill the store with checkouts.
// Answers the pending order (the new one or the same earlier one) and the session's first hold
// times, or the error key: "cart_no_stock", "checkout_too_many".
function wl_pending_save(array $order, array $released, array $since)
{
    wl_pending_expire();
    return wl_store_locked(function () use ($order, $released, $since) {
        $now = time();
        $client = wl_client_key();
        $digest = wl_pending_digest($order);
        $clients = wl_clients_recent();
        $recent = isset($clients[$client]) ? $clients[$client] : array();
        $again = null;
        foreach ($recent as $entry) {
            if ($entry[2] === $digest && in_array($entry[1], $released, true) && wl_pending_order($entry[1]) !== null) {
                $again = wl_pending_order($entry[1]);
            }
        }
        if ($again === null && count($recent) >= WL_CLIENT_CHECKOUTS) {
            return 'checkout_too_many';
        }
        if ($again !== null) {
            $order = $again;
        }
        // The first hold of these units by the session, or by the client in a running hold (the
        // released ones too), sets when this one ends.
        $units = wl_order_units($order['lines']);
        $start = $now;
        foreach (array_keys($units) as $id) {
            $start = isset($since[$id]) ? min($start, (int) $since[$id]) : $start;
        }
        foreach (wl_holds_without(array()) as $hold) {
            if (isset($hold['client'], $hold['since']) && $hold['client'] === $client
                && array_intersect_key($hold['units'], $units)) {
                $start = min($start, (int) $hold['since']);
            }
        }
        $holds = wl_holds_without(array_values(array_diff($released, array($order['id']))));
        $own = isset($holds[$order['id']]) ? $holds[$order['id']] : null;
        unset($holds[$order['id']]);
        $held = array();
        $clientUnits = 0;
        foreach ($holds as $hold) {
            foreach ($hold['units'] as $product => $count) {
                $held[$product] = (isset($held[$product]) ? $held[$product] : 0) + $count;
            }
            if (isset($hold['client']) && $hold['client'] === $client) {
                $clientUnits += array_sum($hold['units']);
            }
        }
        $records = wl_stock_records();
        $tracked = array();
        foreach ($units as $id => $wanted) {
            $product = wl_product($id);
            $left = $product === null ? null : wl_stock_units_left($records, $product);
            if ($left !== null && $wanted + (isset($held[$id]) ? $held[$id] : 0) > $left) {
                wl_holds_save($holds + ($own === null ? array() : array($order['id'] => $own)));
                return 'cart_no_stock';
            }
            if ($left !== null) {
                $tracked[$id] = $wanted;
            }
        }
        if ($own !== null) {
            $holds[$order['id']] = $own;
        } elseif ($tracked && $again === null && $start + WL_HOLD_MINUTES * 60 > $now
                  && $clientUnits + array_sum($tracked) <= WL_CLIENT_HOLD_UNITS) {
            $holds[$order['id']] = array('until' => $start + WL_HOLD_MINUTES * 60, 'since' => $start,
                                         'client' => $client, 'units' => $tracked);
        }
        wl_holds_save($holds);
        if ($again === null) {
            $clients[$client] = array_merge($recent, array(array($now, $order['id'], $digest)));
            wl_store_write(wl_order_path('pending', $order['id']), $order);
        }
        wl_pending_release(array_diff($released, array($order['id'])));
        wl_store_write(wl_store_folder() . '/clients.php', array('clients' => (object) $clients));
        if (isset($holds[$order['id']])) {
            $since += array_fill_keys(array_keys($tracked), $start);
        }
        return array($order, $since);
    });
}

// The client's address as the store counts its checkouts and holds: a digest, so that the store
// keeps no address; an IPv6 address by its /64 network, which one client commonly has whole.
function wl_client_key()
{
    $address = @inet_pton((string) ($_SERVER['REMOTE_ADDR'] ?? ''));
    $address = $address === false ? '' : (strlen($address) === 16 ? substr($address, 0, 8) : $address);
    return substr(hash('sha256', 'wareloom client ' . $address), 0, 24);
}

// What makes two checkouts the same order: everything but its id and time.
function wl_pending_digest(array $order)
{
    unset($order['id'], $order['made']);
    return hash('sha256', json_encode($order));
}

// The checkouts of the last hour by client: time, order id and digest (the caller holds the lock).
function wl_clients_recent()
{
    $state = wl_store_read(wl_store_folder() . '/clients.php');
    $recent = array();
    foreach ($state === null ? array() : $state['clients'] as $client => $entries) {
        $kept = array_values(array_filter($entries, function ($entry) {
            return is_array($entry) && count($entry) === 3 && $entry[0] > time() - 3600;
        }));
        if ($kept) {
            $recent[(string) $client] = $kept;
        }
    }
    return $recent;
}

// The units of an order's lines by product id.
function wl_order_units(array $lines)
{
    $units = array();
    foreach ($lines as $line) {
        $units[$line['id']] = (isset($units[$line['id']]) ? $units[$line['id']] : 0) + $line['qty'];
    }
    return $units;
}

// The checkouts' holds that are still running, by order id, leaving out those of the orders
// $released (the caller holds the lock). There are never more than the stock has units.
function wl_holds_without(array $released)
{
    $state = wl_store_read(wl_store_folder() . '/holds.php');
    $holds = array();
    $now = time();
    foreach ($state === null ? array() : $state['holds'] as $id => $hold) {
        if ($hold['until'] >= $now && !in_array((string) $id, $released, true)) {
            $holds[(string) $id] = $hold;
        }
    }
    return $holds;
}

function wl_holds_save(array $holds)
{
    wl_store_write(wl_store_folder() . '/holds.php', array('holds' => (object) $holds));
}

// Ends the holds of the orders given (a shopper's checkouts once the cart changed), and releases
// their checkouts.
function wl_holds_release(array $ids)
{
    wl_store_locked(function () use ($ids) {
        wl_holds_save(wl_holds_without($ids));
        wl_pending_release($ids);
    });
}

// A payment of the order is on its way (PayPal holds it back, as transaction $transaction): its
// hold lasts as long as the order waits for its payment.
function wl_pending_awaits($id, $transaction)
{
    wl_store_locked(function () use ($id, $transaction) {
        $path = wl_pending_path($id);
        $pending = $path === null ? null : wl_store_read($path);
        if ($pending === null) {
            return;
        }
        $made = filemtime($path);
        $transaction = wl_transaction_id('ppec', $transaction);
        if ($transaction === null) {
            return;
        }
        $pending['awaits'] = $transaction;
        wl_store_write($path, $pending);
        @touch($path, $made);
        $holds = wl_holds_without(array());
        if (isset($holds[$id])) {
            $holds[$id]['until'] = $made + WL_PENDING_HOURS * 3600;
            wl_holds_save($holds);
        }
    });
}

// Forgets a checkout that never reached its gateway, so that it holds no units.
function wl_pending_drop($id)
{
    wl_store_locked(function () use ($id) {
        $path = wl_pending_path($id);
        if ($path !== null) {
            @unlink($path);
        }
        wl_holds_save(wl_holds_without(array($id)));
    });
}

// Removes the checkouts older than WL_PENDING_KEEP_DAYS: a payment that comes later than
// WL_PENDING_HOURS is still recorded, marked late, until then, and one that comes later still is
// recorded as unmatched. A released checkout, whose shopper changed the cart or checked out again,
// is removed after WL_PENDING_HOURS: its shopper went on, and a payment that still comes is
// recorded as unmatched. The folders are looked through at most once an hour, and without the
// store's lock, so that no payment waits behind it; a checkout that old is not written again. A
// pending file's time is the checkout's.
function wl_pending_expire()
{
    $marker = wl_store_folder() . '/expired.php';
    $last = @filemtime($marker);
    if ($last !== false && time() - $last < 3600 && $last <= time()) {
        return;
    }
    if (@file_put_contents($marker, WL_STORE_GUARD) === false) {
        return;
    }
    foreach (array('pending' => WL_PENDING_KEEP_DAYS * 86400, 'released' => WL_PENDING_HOURS * 3600) as $kind => $kept) {
        foreach (wl_store_orders($kind) as $path) {
            if (@filemtime($path) < time() - $kept) {
                @unlink($path);
            }
        }
    }
}

// The file of a checkout waiting for its payment, released or not; null when there is none.
function wl_pending_path($id)
{
    foreach (array('pending', 'released') as $kind) {
        $path = wl_order_path($kind, $id);
        if ($path === null || is_file($path)) {
            return $path;
        }
    }
    return null;
}

function wl_pending_order($id)
{
    $path = wl_pending_path($id);
    return $path === null ? null : wl_store_read($path);
}

// Moves the checkouts $ids, whose shopper went on, among the released ones (the caller holds the
// lock); a file keeps its time, the checkout's.
function wl_pending_release(array $ids)
{
    foreach ($ids as $id) {
        $path = wl_order_path('pending', $id);
        if ($path !== null && is_file($path)) {
            @rename($path, wl_order_path('released', $id));
        }
    }
}

function wl_order($id)
{
    $path = wl_order_path('orders', $id);
    return $path === null ? null : wl_store_read($path);
}

// The ids of the recorded orders, newest first.
function wl_order_ids()
{
    return array_keys(wl_store_orders('orders', SCANDIR_SORT_DESCENDING));
}

// A gateway's amount in its one canonical form ("12.30", "0.05": no leading zeros, exactly the
// store's two decimals) as hundredths; null for anything else. A signature over fields run
// together ("secret" + sale + total) signs "12345" + "05.75" as it signs "1234" + "505.75": only one
// way of reading an amount lets a signed word name one payment.
function wl_hundredths($text)
{
    if (!is_string($text) || !preg_match('/^(0|[1-9][0-9]{0,11})\.([0-9]{2})$/D', $text, $m)) {
        return null;
    }
    return intval($m[1]) * 100 + intval($m[2]);
}

function wl_amount_text($hundredths)
{
    return sprintf('%d.%02d', intdiv($hundredths, 100), $hundredths % 100);
}

// Each gateway's transaction ids: the characters it writes them with, whether it reads them without
// regard to case, and whether they end in a number (whose leading zeros say nothing). WorldPay's
// may begin with letters; PayPal's are letters and digits throughout.
const WL_TRANSACTION_FORMS = array(
    '2co' => array('/^[0-9]{1,20}$/D', false, true),
    'authnet' => array('/^[0-9]{1,20}$/D', false, true),
    'gc' => array('/^[0-9]{1,24}$/D', false, true),
    'wpay' => array('/^[A-Za-z]{0,4}[0-9]{1,20}$/D', true, true),
    'ppwps' => array('/^[0-9A-Za-z]{1,19}$/D', true, false),
    'ppec' => array('/^[0-9A-Za-z]{1,19}$/D', true, false),
);

// A gateway's transaction id in the one form the store binds it in, so that one transaction written
// two ways is one; null for anything the gateway never writes (blanks, signs, other scripts' digits
// or letters, invisible characters).
function wl_transaction_id($gateway, $transaction)
{
    $form = isset(WL_TRANSACTION_FORMS[$gateway]) ? WL_TRANSACTION_FORMS[$gateway] : null;
    if ($form === null || !is_string($transaction) || preg_match($form[0], $transaction) !== 1) {
        return null;
    }
    $id = $form[1] ? strtoupper($transaction) : $transaction;
    return !$form[2] ? $id : preg_replace_callback('/[0-9]+$/D', function ($m) {
        return ltrim($m[0], '0') === '' ? '0' : ltrim($m[0], '0');
    }, $id);
}

// Records a gateway's verified word on a payment. When its amount, currency and gateway are those
// of the pending order it names, the order is recorded as paid with the transaction, and so is the
// signature ($signed) of the word, so a signed word that another order's id, or another split of its
// signed fields, was put into records nothing. Units that the stock no longer holds are sold all the
// same (the money is taken) and the order says how many each line is short; a payment that comes
// after WL_PENDING_HOURS is recorded too, marked late. A payment that pays no pending order (its
// order already paid, forgotten or unknown, another amount or currency) is recorded as an unmatched
// payment that the owner sees in the transaction log and a mail, as money taken is never dropped.
// $bound false: a test transaction, whose id the gateway repeats, binds nothing.
// Answers "paid", "unmatched", "known" (the transaction was recorded before: nothing changes) or
// "refused" (no gateway writes the word so: an id outside its alphabet, an amount not canonical, a
// signature that recorded another transaction); the caller answers "refused" with an error status.
function wl_order_confirm($id, $gateway, $amount, $currency, $transaction, $bound = true, $signed = '')
{
    $transaction = wl_transaction_id($gateway, $transaction);
    $hundredths = wl_hundredths($amount);
    if ($transaction === null || $hundredths === null || !is_string($currency)
        || preg_match('/^[A-Za-z]{3}$/D', $currency) !== 1) {
        error_log('Wareloom store: a payment message of ' . $gateway . ' was refused: its transaction, amount or currency is not written as the gateway writes them.');
        return 'refused';
    }
    $id = is_string($id) ? $id : '';
    $recorded = wl_store_locked(function () use ($id, $gateway, $hundredths, $currency, $transaction, $bound, $signed) {
        $used = wl_transaction_path($gateway, $transaction);
        $usedSignature = $signed === '' ? null : wl_transaction_path($gateway, 'signed ' . strtoupper($signed));
        if ($bound && wl_store_read($used) !== null) {
            return 'known';
        }
        if ($bound && $usedSignature !== null && wl_store_read($usedSignature) !== null) {
            return 'refused';
        }
        $path = wl_pending_path($id);
        $pending = wl_pending_order($id);
        $reason = null;
        if (wl_order($id) !== null) {
            $reason = 'paid';
        } elseif ($pending === null) {
            $reason = 'unknown';
        } elseif ($pending['gateway'] !== $gateway) {
            $reason = 'gateway';
        } elseif ($hundredths !== $pending['total']) {
            $reason = 'amount';
        } elseif (strcasecmp($currency, $pending['currency']) !== 0) {
            $reason = 'currency';
        }
        if ($reason !== null) {
            $payment = wl_unmatched_record($gateway, $transaction, $hundredths, $currency, $id, $reason);
            $binding = array('gateway' => $gateway, 'unmatched' => $payment['id']);
            $soldOut = array();
        } else {
            $payment = $pending;
            unset($payment['released'], $payment['awaits']);
            $payment['status'] = 'paid';
            $payment['paid'] = time();
            $payment['transaction'] = $transaction;
            list($soldOut, $short) = wl_stock_sell($payment['lines']);
            foreach ($short as $index => $units) {
                $payment['lines'][$index]['short'] = $units;
            }
            $payment['oversold'] = !empty($short);
            $payment['late'] = @filemtime($path) < time() - WL_PENDING_HOURS * 3600;
            wl_store_write(wl_order_path('orders', $id), $payment);
            $binding = array('gateway' => $gateway, 'order' => $id);
        }
        if ($bound) {
            wl_store_write($used, $binding);
            if ($usedSignature !== null) {
                wl_store_write($usedSignature, $binding);
            }
        }
        if ($reason === null && $path !== null) {
            @unlink($path);
            wl_holds_save(wl_holds_without(array($id)));
        }
        return array($payment, $soldOut);
    });
    if (!is_array($recorded)) {
        return $recorded;
    }
    list($payment, $soldOut) = $recorded;
    if ($payment['status'] === 'unmatched') {
        error_log('Wareloom store: a payment of ' . $gateway . ' (transaction ' . $transaction . ', '
                  . wl_amount_text($hundredths) . ' ' . $payment['currency'] . ') matches no pending order ('
                  . $payment['reason'] . '); it is recorded as unmatched.');
        wl_unmatched_mail($payment);
        return 'unmatched';
    }
    if ($payment['late']) {
        error_log('Wareloom store: order ' . $payment['id'] . ' was paid after its checkout had expired; it is recorded as late.');
    }
    wl_order_mail($payment);
    if ($soldOut) {
        require_once WL_DATAPRO . '/outofstocknotice.inc.php';
        wl_out_of_stock_notice($soldOut);
    }
    return 'paid';
}

// Keeps a payment that pays no pending order for the owner (the caller holds the lock): the gateway,
// its transaction, the amount, and the order the gateway named, as far as it is an order id.
function wl_unmatched_record($gateway, $transaction, $hundredths, $currency, $named, $reason)
{
    $payment = array('id' => wl_new_order_id(), 'status' => 'unmatched', 'received' => time(), 'gateway' => $gateway,
                     'transaction' => $transaction, 'amount' => $hundredths, 'currency' => strtoupper($currency),
                     'order' => substr(preg_replace('/[^A-Za-z0-9._-]/', '', $named), 0, 64), 'reason' => $reason);
    wl_store_write(wl_order_path('unmatched', $payment['id']), $payment);
    return $payment;
}

// The unmatched payments, newest first.
function wl_unmatched_payments()
{
    $payments = array();
    foreach (wl_store_orders('unmatched', SCANDIR_SORT_DESCENDING) as $path) {
        $payment = wl_store_read($path);
        if ($payment !== null) {
            $payments[] = $payment;
        }
    }
    return $payments;
}

// What an unmatched payment is, in the owner's language.
function wl_unmatched_text(array $payment)
{
    return wl_t('unmatched_' . $payment['reason']) . "\n" . wl_t('log_gateway') . ': ' . $payment['gateway'] . "\n"
        . wl_t('log_transaction') . ': ' . $payment['transaction'] . "\n" . wl_t('order_total') . ': '
        . wl_amount_text($payment['amount']) . ' ' . $payment['currency'] . "\n" . wl_t('order_number') . ': '
        . ($payment['order'] === '' ? '-' : $payment['order']) . "\n";
}

// Tells the owner of an unmatched payment, with or without the transaction log.
function wl_unmatched_mail(array $payment)
{
    wl_owner_mail('transactionemail', 'transactionsubject', wl_t('unmatched_mail_intro') . "\n\n" . wl_unmatched_text($payment));
}

// Where a gateway's transaction keeps the order it paid: a file named by a digest of both, so that
// any transaction id the gateway sends makes a safe name.
function wl_transaction_path($gateway, $transaction)
{
    return wl_store_folder('transactions') . '/' . hash('sha256', $gateway . "\n" . $transaction) . '.php';
}

// The store's stock of a tracked product: the count at the last fetch and the units sold since.
// The count follows the published data whenever the owner publishes another figure; the units
// sold are kept through a republication.
function wl_stock_record(array $records, array $product)
{
    $id = (string) $product['id'];
    $record = isset($records[$id]) ? $records[$id] : null;
    if ($record === null || $record['base'] !== $product['stock']) {
        $record = array('base' => $product['stock'], 'count' => $product['stock'],
                        'sold' => $record === null ? 0 : $record['sold']);
    }
    return $record;
}

function wl_stock_records()
{
    $state = wl_store_read(wl_store_folder() . '/stock.php');
    return $state === null ? array() : $state['products'];
}

// Every tracked product's stock record, by product id.
function wl_stock_state()
{
    $records = wl_stock_records();
    $merged = array();
    foreach (wl_be_all_products() as $product) {
        if ($product['stock'] !== null) {
            $merged[(string) $product['id']] = wl_stock_record($records, $product);
        }
    }
    return $merged;
}

function wl_stock_save(array $records)
{
    wl_store_write(wl_store_folder() . '/stock.php', array('products' => $records));
}

// What is left of a product by the stock records: its count less the units sold since; null when
// not tracked.
function wl_stock_units_left(array $records, array $product)
{
    if ($product['stock'] === null) {
        return null;
    }
    $record = wl_stock_record($records, $product);
    return $record['count'] - $record['sold'];
}

// What is left of a product, as the request first read the stock.
function wl_stock_left(array $product)
{
    static $records = null;
    if ($records === null) {
        $records = wl_stock_records();
    }
    return wl_stock_units_left($records, $product);
}

// Adds an order's units to the units sold (the caller holds the lock). Answers the products that
// this order sold out, and by line the units that were no longer in stock.
function wl_stock_sell(array $lines)
{
    $records = wl_stock_records();
    $soldOut = array();
    $short = array();
    foreach ($lines as $index => $line) {
        $product = wl_product($line['id']);
        $before = $product === null ? null : wl_stock_units_left($records, $product);
        if ($before === null) {
            continue;
        }
        $id = (string) $product['id'];
        $records[$id] = wl_stock_record($records, $product);
        $records[$id]['sold'] += $line['qty'];
        if ($before > 0 && $before - $line['qty'] <= 0) {
            $soldOut[$id] = $line['title'];
        }
        if ($before < $line['qty']) {
            $short[$index] = $line['qty'] - max(0, $before);
        }
    }
    wl_stock_save($records);
    return array($soldOut, $short);
}

// The stock script's reply; the units sold move into the count, so a repeated fetch answers the
// same remaining count and a reply lost on the way loses no sale.
function wl_stock_fetch()
{
    return wl_store_locked(function () {
        $records = wl_stock_state();
        $reply = "productid\tstock\tsold\n";
        foreach ($records as $id => $record) {
            $reply .= $id . "\t" . $record['count'] . "\t" . $record['sold'] . "\n";
            $records[$id]['count'] -= $record['sold'];
            $records[$id]['sold'] = 0;
        }
        wl_stock_save($records);
        return $reply;
    });
}

// Mail to the owner's address of a setting; shopper text goes only into the body.
function wl_owner_mail($addressKey, $subjectKey, $body)
{
    $to = wl_plain((string) wl_config($addressKey, ''));
    if (filter_var($to, FILTER_VALIDATE_EMAIL) === false) {
        return false;
    }
    $subject = str_replace(array("\r", "\n"), ' ', wl_plain((string) wl_config($subjectKey, '')));
    $headers = array('Content-Type' => 'text/plain; charset=UTF-8');
    $from = wl_plain((string) wl_config('servermail', ''));
    if (filter_var($from, FILTER_VALIDATE_EMAIL) !== false) {
        $headers['From'] = $from;
    }
    return mail($to, '=?UTF-8?B?' . base64_encode($subject) . '?=', $body, $headers);
}

function wl_order_mail(array $order)
{
    if (!wl_config('transaction_log')) {
        return;
    }
    $text = wl_t('order_mail_intro') . "\n\n" . (empty($order['late']) ? '' : wl_t('order_late') . "\n\n")
        . (empty($order['oversold']) ? '' : wl_t('order_oversold') . "\n\n")
        . wl_t('order_number') . ': ' . $order['id'] . "\n";
    foreach ($order['lines'] as $line) {
        $text .= $line['qty'] . ' x ' . wl_plain($line['title']);
        foreach ($line['options'] as $option) {
            $text .= ' (' . wl_plain($option) . ')';
        }
        $text .= ' = ' . wl_amount_text($line['total']) . wl_line_short_text($line) . "\n";
    }
    $text .= wl_t('order_total') . ': ' . wl_amount_text($order['total']) . ' ' . $order['currency'] . "\n";
    wl_owner_mail('transactionemail', 'transactionsubject', $text);
}

// The mark of an order line that the stock did not hold: " (Oversold: 2)"; nothing for others.
function wl_line_short_text(array $line)
{
    return empty($line['short']) ? '' : ' (' . wl_t('log_oversold') . ': ' . (int) $line['short'] . ')';
}
