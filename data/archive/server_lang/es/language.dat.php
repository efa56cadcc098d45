<?php
defined('WL_STORE') or exit;
// The store's texts in Spanish.
return array(
    'not_found' => 'La página que ha pedido no existe.',
    'bad_request' => 'No se ha podido realizar la petición.',
    'back_to_store' => 'Volver a la tienda',
    'add_to_cart' => 'Añadir al carrito',
    'quantity' => 'Cantidad',
    'cart_title' => 'Carrito de la compra',
    'cart_empty' => 'Su carrito está vacío.',
    'cart_product' => 'Producto',
    'cart_price' => 'Precio',
    'cart_total' => 'Total',
    'cart_subtotal' => 'Subtotal',
    'cart_update' => 'Actualizar',
    'cart_remove' => 'Quitar',
    'cart_bad_product' => 'Ese producto no está en la tienda.',
    'cart_bad_option' => 'Elija entre las opciones del producto.',
    'cart_bad_quantity' => 'Esa cantidad no es posible para este producto.',
    'cart_no_stock' => 'No hay suficientes unidades en existencia.',
    'cart_bad_token' => 'Su sesión ha caducado; inténtelo de nuevo.',
    'search' => 'Buscar',
    'search_results' => 'Resultados de la búsqueda',
    'search_none' => 'Ningún producto coincide con su búsqueda.',
    'search_too_long' => 'El texto de búsqueda es demasiado largo.',
    'in_stock' => 'En existencia',
    'categories' => 'Categorías',
);
