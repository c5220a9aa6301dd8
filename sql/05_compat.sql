-- Compatibility helpers: not ERP routines, but functions the plug-in's statements need because
-- they were written for another database dialect. They are installed together with the library.
--
--   velta.to_char(numeric, mask, nls)   number formatting with explicit decimal/group characters
--   velta.texto_hex_utf16(text)         UTF-16 digits of a text for label programs

-- TO_CHAR(n, mask, 'NLS_NUMERIC_CHARACTERS=''dg''') of the other dialect's number format models:
--   9      a digit; a leading position with no digit is a blank
--   0      a digit; a leading zero from the leftmost 0 of the integer part on
--   .  ,   the decimal point and a group separator, written as they stand
--   D  G   the decimal and group characters of the nls argument (d, g; '.' and ',' without it)
--   FM     (at the start) fill mode: no leading or trailing blanks, and the trailing zeros of
--          the fraction's 9 positions are left out
-- The result has one position more than the mask: the sign, a blank for a positive number and
-- '-' just before the first character of a negative one. A group separator with no digit to its
-- left is a blank. A number with more integer digits than the mask holds gives '#' in every
-- position. Any other element of a mask is refused with an error naming it.
create function velta.to_char(valor numeric, mascara text, nls text) returns text
language plpgsql immutable parallel safe as $$
declare
    chars text;
    decimal_char text := '.';
    group_char text := ',';
    m text;
    fm boolean := false;
    pos_decimal integer;
    parte_int text;
    parte_frac text := '';
    marca_decimal text := '';
    n_frac integer;
    n_int integer;
    absoluto numeric;
    digitos_int text;
    digitos_frac text := '';
    primeiro_zero integer;
    corpo text := '';
    frac text := '';
    c text;
    k integer;
    i integer;
    impresso boolean;
    resultado text;
begin
    if valor is null or mascara is null then
        return null;
    end if;
    chars := substring(nls from $re$NLS_NUMERIC_CHARACTERS\s*=\s*'?([^'][^'])$re$);
    if chars is not null then
        decimal_char := substr(chars, 1, 1);
        group_char := substr(chars, 2, 1);
    end if;
    m := mascara;
    if upper(left(m, 2)) = 'FM' then
        fm := true;
        m := substr(m, 3);
    end if;
    if m !~ '^[90.,DdGg]*$' or m ~ '[.Dd].*[.Dd]' then
        raise exception 'Máscara numérica não suportada: %', mascara using errcode = '22023';
    end if;
    pos_decimal := greatest(position('.' in m), position('D' in upper(m)));
    if pos_decimal > 0 then
        parte_int := left(m, pos_decimal - 1);
        marca_decimal := case when substr(m, pos_decimal, 1) = '.' then '.' else decimal_char end;
        parte_frac := substr(m, pos_decimal + 1);
    else
        parte_int := m;
    end if;
    if parte_frac ~ '[,Gg]' then
        raise exception 'Máscara numérica não suportada: %', mascara using errcode = '22023';
    end if;
    n_frac := length(parte_frac);
    n_int := length(regexp_replace(parte_int, '[^90]', '', 'g'));
    absoluto := round(abs(valor), n_frac);
    digitos_int := trunc(absoluto)::text;
    if n_frac > 0 then
        digitos_frac := lpad(((absoluto - trunc(absoluto)) * power(10::numeric, n_frac))::numeric(1000, 0)::text, n_frac, '0');
    end if;
    if digitos_int = '0' and (n_frac > 0 or n_int = 0) then
        digitos_int := '';  -- no integer digit to show ('.50' for 9s, '0.50' for a 0)
    end if;
    if length(digitos_int) > n_int then
        return repeat('#', length(m) + 1);
    end if;
    if digitos_int = '' and n_frac = 0 then
        digitos_int := '0';  -- zero always shows one digit
    end if;
    -- The integer part, from its last position to its first.
    primeiro_zero := position('0' in parte_int);
    k := length(digitos_int);
    for i in reverse length(parte_int) .. 1 loop
        c := substr(parte_int, i, 1);
        if c in ('9', '0') then
            if k > 0 then
                corpo := substr(digitos_int, k, 1) || corpo;
                k := k - 1;
            elsif primeiro_zero > 0 and i >= primeiro_zero then
                corpo := '0' || corpo;
            else
                corpo := ' ' || corpo;
            end if;
        else
            -- a group separator shows when a digit is printed to its left
            impresso := k > 0 or (primeiro_zero > 0 and primeiro_zero < i);
            corpo := (case when not impresso then ' ' when c = ',' then ',' else group_char end) || corpo;
        end if;
    end loop;
    if pos_decimal > 0 then
        frac := digitos_frac;
        if fm then
            -- trailing zeros of the 9 positions are left out
            i := n_frac;
            while i > 0 and substr(parte_frac, i, 1) = '9' and substr(frac, i, 1) = '0' loop
                i := i - 1;
            end loop;
            frac := left(frac, i);
        end if;
        corpo := corpo || marca_decimal || frac;
    end if;
    if valor < 0 and absoluto <> 0 then
        resultado := repeat(' ', length(corpo) - length(ltrim(corpo, ' '))) || '-' || ltrim(corpo, ' ');
    else
        resultado := ' ' || corpo;
    end if;
    if fm then
        resultado := trim(both ' ' from resultado);
    end if;
    return resultado;
end
$$;

-- The hexadecimal digits of a text's UTF-16 little-endian code units (two bytes per unit,
-- low byte first; characters beyond the basic plane as surrogate pairs). Label data queries
-- use it to deliver text that printers must receive beyond the Windows code page.
create function velta.texto_hex_utf16(texto text) returns text
language sql immutable parallel safe as $$
    select coalesce(string_agg(
        case when cp < 65536 then lpad(to_hex(cp & 255), 2, '0') || lpad(to_hex(cp >> 8), 2, '0')
             else lpad(to_hex((55296 + ((cp - 65536) >> 10)) & 255), 2, '0')
                  || lpad(to_hex((55296 + ((cp - 65536) >> 10)) >> 8), 2, '0')
                  || lpad(to_hex((56320 + ((cp - 65536) & 1023)) & 255), 2, '0')
                  || lpad(to_hex((56320 + ((cp - 65536) & 1023)) >> 8), 2, '0')
        end, '' order by n), '')
    from (select ascii(c) as cp, n from regexp_split_to_table(texto, '') with ordinality as t(c, n)) chars
$$;
